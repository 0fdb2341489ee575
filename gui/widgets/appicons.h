// The pictures of the application window: the toolbar's button images, painted here with QPainter
// (one picture per command), and the icons of the resource registry (the application and document
// icons) made into Qt icons at the sizes each icon comes in.
#pragma once

#include "platform/core/wintypes.h"
#include "platform/docview/resources.h"

#include <QIcon>
#include <QImage>

// The button picture of a toolbar command: new, open, save, cut, copy, paste, print, about, and the
// web page (a globe); a plain raised square for any other command.
QIcon ToolbarButtonIcon(UINT nCommandID);

// The picture of an image resource: transparent where a character has no palette colour.
QImage ImageFromResource(const ImageResource& image);

// The icon with that id from the running application's resources, at each of its sizes; an empty
// icon when there is none.
QIcon ResourceIcon(UINT nIconID);
