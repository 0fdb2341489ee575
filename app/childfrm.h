// CChildFrame: the window of one view on a document inside the main frame. It keeps the
// framework's behaviour: the document's title as its caption, menu 129 while it is active. A close
// that comes while its document is being saved waits for the save to end.
#pragma once

#include "platform/docview/mdichild.h"

class CChildFrame : public CMDIChildWnd {
public:
    CChildFrame();
    ~CChildFrame() override;

    // The base's answer, unchanged.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnClose() override;
};
