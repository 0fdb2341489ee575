// CImageList: a list of images of one size, kept as masked pictures, and the entry points of the
// drag-image layer (BeginDrag ... EndDrag), whose state lives in dragimage.h.
#pragma once

#include "platform/core/wintypes.h"
#include "platform/draw/icon.h"
#include "platform/draw/maskedimage.h"

#include <vector>

class CBitmap;
class CDC;
class CImageList;
class CWnd;
using HIMAGELIST = CImageList*;

constexpr UINT ILC_MASK = 0x0001;  // images carry a transparency mask
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR32 = 0x0020;  // every image list keeps 32-bit pixels; accepted for the usual shape

constexpr UINT ILD_NORMAL = 0x0000;       // masked images are drawn through their mask
constexpr UINT ILD_TRANSPARENT = 0x0001;  // the same: the list has no background colour

struct IMAGEINFO {
    RECT rcImage{};  // the image's rectangle: (0, 0) to its width and height
};

class CImageList {
public:
    // Most images a list may hold.
    static constexpr int kMaxImages = 65536;

    CImageList() = default;
    virtual ~CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // Makes an empty list of cx x cy images. nInitial and nGrow are capacity hints. Fails when the
    // list exists already, on a size that is not positive or is larger than a bitmap may be, or on
    // negative hints.
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // Removes every image and ends the list. FALSE when it did not exist.
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() { return m_bCreated ? this : nullptr; }

    // Adds the bitmap as width / cx images side by side (a bitmap narrower than cx gives one image,
    // and parts outside the bitmap count as transparent, or black without a mask). In a list with
    // ILC_MASK, pixels of crMask are transparent; otherwise crMask is not used. Answers the index of
    // the first image added, or -1 (no list, no bitmap, or the list would grow beyond kMaxImages).
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int GetImageCount() const { return static_cast<int>(m_vecImages.size()); }
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const;
    // The image with that index, or null.
    const MaskedImage* GetImage(int nImage) const;
    int GetImageWidth() const { return m_cx; }
    int GetImageHeight() const { return m_cy; }
    // A new icon holding image nImage, owned by the caller (DestroyIcon). Null for a bad index.
    HICON ExtractIcon(int nImage);
    // Draws image nImage into the bitmap selected into pDC at pt. FALSE for a bad index or DC.
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);

    // The drag-image layer: one drag image at a time for the process.
    // Starts dragging a copy of image nImage, held at ptHotSpot; hidden until DragEnter. FALSE when
    // a drag is in progress already or the index is bad.
    BOOL BeginDrag(int nImage, CPoint ptHotSpot);
    // Shows the drag image over pWndLock with the hot spot at point (pWndLock's client coordinates).
    static BOOL DragEnter(CWnd* pWndLock, CPoint point);
    // Moves the drag image to point in the coordinates of the window given to DragEnter.
    static BOOL DragMove(CPoint point);
    // Hides the drag image and lets go of pWndLock.
    static BOOL DragLeave(CWnd* pWndLock);
    // Ends the drag and drops the drag image.
    static void EndDrag();
    // Shows or hides the drag image without touching the window it is over.
    static BOOL DragShowNolock(BOOL bShow);
    // Adds image nDrag of this list to the drag image as the cursor part, with its hot spot. FALSE
    // when no drag is in progress or the index is bad.
    BOOL SetDragCursorImage(int nDrag, CPoint ptHotSpot);

private:
    bool m_bCreated = false;
    int m_cx = 0;
    int m_cy = 0;
    UINT m_nFlags = 0;
    std::vector<MaskedImage> m_vecImages;
};

// The size of the list's images. FALSE for a null list or null outputs.
BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy);
