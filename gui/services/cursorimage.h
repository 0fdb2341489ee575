// Real cursors from the platform's cursor shapes: standard shapes as Qt's own cursors, made
// shapes as pictures from their AND and XOR planes.
#pragma once

#include "platform/core/cursors.h"

#include <QCursor>
#include <QImage>

// The picture of a made cursor: black and white where the planes say so, transparent where the
// screen shows through. Inverting pixels, which Qt cannot show, are black with a white outline on
// their transparent neighbours, so they stay visible on dark and light backgrounds alike. An empty
// image for a standard cursor.
QImage CursorImage(const CursorShape& shape);

// The Qt cursor for a cursor handle; null hides the cursor.
QCursor MakeQtCursor(HCURSOR hCursor);
