// Records the cursor shapes set and the pointer moves the program makes.
#pragma once

#include "platform/core/cursors.h"

#include <vector>

class CFakeCursorService : public ICursorService {
public:
    void OnCursorChanged(HCURSOR hCursor) override { m_vecShapes.push_back(hCursor); }
    void OnCursorMoved(POINT ptScreen) override { m_vecMoves.push_back(ptScreen); }
    const std::vector<HCURSOR>& Shapes() const { return m_vecShapes; }
    const std::vector<POINT>& Moves() const { return m_vecMoves; }

private:
    std::vector<HCURSOR> m_vecShapes;
    std::vector<POINT> m_vecMoves;
};
