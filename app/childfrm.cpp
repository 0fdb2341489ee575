/*
 * Leaves construction and window creation to CMDIChildWnd, changing neither.
 */
#include "app/childfrm.h"

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame() = default;

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs) { return CMDIChildWnd::PreCreateWindow(cs); }
