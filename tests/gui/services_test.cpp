// The Qt services: menus built from platform menus, cursors from bit planes, text drawn into
// bitmaps, colours, settings, shell addresses, file filters, message boxes and the key state.
#include "platform/core/services.h"
#include "gui/services/cursorimage.h"
#include "gui/services/idlescheduler.h"
#include "gui/services/keydispatch.h"
#include "gui/services/keytranslation.h"
#include "gui/services/qtconvert.h"
#include "gui/services/qtfiledialog.h"
#include "gui/services/qtkeystate.h"
#include "gui/services/qtmenubuilder.h"
#include "gui/services/qtmessagebox.h"
#include "gui/services/qtsettingsstore.h"
#include "gui/services/qtshell.h"
#include "gui/services/qtsyscolors.h"
#include "gui/services/qttextmetrics.h"
#include "gui/services/qttextrenderer.h"
#include "platform/core/keystate.h"
#include "platform/core/menu.h"
#include "platform/core/wnd.h"
#include "platform/draw/bitmap.h"
#include "platform/draw/gdiobjects.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <vector>

namespace {

// Builds a platform menu with one nested popup, converts it and checks the Qt actions by position.
// The separator takes a position too, hence five actions for four named entries.
TEST(QtMenuBuilderTest, BuildsEntriesSubmenusSeparatorsAndStates) {
    CMenu add;
    ASSERT_TRUE(add.CreatePopupMenu());
    add.AppendMenu(MF_STRING, 3, u"New Sibling\tINS");
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 1, u"Rename\tF2");
    menu.AppendMenu(MF_STRING | MF_GRAYED, 2, u"Delete\tDEL");
    // With MF_POPUP the third argument is the submenu's handle, not a command, so the resulting
    // action reports command 0 below.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(add.m_hMenu), u"Add");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_CHECKED, 34555, u"Select All");
    // The 1 is a command id, not a position: it picks "Rename", the first entry, and not "Delete"
    // at index 1.
    menu.SetDefaultItem(1);

    QMenu qmenu;
    BuildQtMenu(menu, qmenu);
    const QList<QAction*> actions = qmenu.actions();
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Rename\tF2"));  // QMenu shows "F2" as the shortcut
    EXPECT_EQ(CommandIdOf(actions[0]), 1u);
    EXPECT_TRUE(actions[0]->font().bold());
    EXPECT_EQ(qmenu.defaultAction(), actions[0]);
    EXPECT_FALSE(actions[1]->isEnabled());
    EXPECT_FALSE(actions[1]->font().bold());
    ASSERT_NE(actions[2]->menu(), nullptr);
    EXPECT_EQ(actions[2]->text(), QStringLiteral("Add"));
    EXPECT_EQ(CommandIdOf(actions[2]), 0u);
    ASSERT_EQ(actions[2]->menu()->actions().size(), 1);
    EXPECT_EQ(CommandIdOf(actions[2]->menu()->actions()[0]), 3u);
    EXPECT_TRUE(actions[3]->isSeparator());
    EXPECT_TRUE(actions[4]->isCheckable() && actions[4]->isChecked());
    // 34555 is above 32767, the largest signed 16-bit value, so this also shows that an id in the
    // upper half of the 16-bit range comes back unchanged.
    EXPECT_EQ(CommandIdOf(actions[4]), 34555u);
}

// A 16 x 2 cursor: AND / XOR pairs 00 black, 01 white, 10 transparent, 11 inverted.
TEST(CursorImageTest, PixelsFollowTheAndAndXorPlanes) {
    // Each row is 16 pixels at one bit each, so two bytes, with the leftmost pixel in the highest
    // bit. Pixel 3 of row 0 has a 1 in both 0x3C and 0x50 and is therefore inverted; pixel 9 of
    // row 1 is the second bit of that row's second byte, 0x40.
    const std::array<BYTE, 4> andPlane = {0x3C, 0x00, 0xFF, 0xFF};  // row 0: 0011 1100 ...; row 1: all 1
    const std::array<BYTE, 4> xorPlane = {0x50, 0x00, 0x00, 0x40};  // row 0: 0101 0000; row 1: pixel 9
    const HCURSOR hCursor = CreateCursor(GetModuleHandle(nullptr), 3, 1, 16, 2, andPlane.data(), xorPlane.data());
    ASSERT_NE(hCursor, nullptr);
    const QImage image = CursorImage(*hCursor);
    ASSERT_EQ(image.size(), QSize(16, 2));
    struct Case {
        int x, y;
        QRgb expected;
    };
    // Pixels 2 and 4 of row 0 are transparent by their own bits and turn white only as outline.
    // Pixel 5 is two away from the inverted one and stays transparent, as does pixel 12 of row 1.
    const Case cases[] = {
        {0, 0, 0xFF000000},  // AND 0, XOR 0: black
        {1, 0, 0xFFFFFFFF},  // AND 0, XOR 1: white
        {5, 0, 0x00000000},  // AND 1, XOR 0: transparent
        {3, 0, 0xFF000000},  // AND 1, XOR 1: inverted, shown black with a white outline:
        {2, 0, 0xFFFFFFFF},  //   its transparent neighbours left, right and below
        {4, 0, 0xFFFFFFFF}, {3, 1, 0xFFFFFFFF},  {9, 1, 0xFF000000},  // the same on the second row
        {8, 1, 0xFFFFFFFF}, {12, 1, 0x00000000},
    };
    for (const Case& c : cases) EXPECT_EQ(image.pixel(c.x, c.y), c.expected) << c.x << "," << c.y;
    EXPECT_EQ(MakeQtCursor(hCursor).hotSpot(), QPoint(3, 1));
    EXPECT_EQ(MakeQtCursor(LoadStandardCursor(IDC_NO)).shape(), Qt::ForbiddenCursor);
    // A null cursor handle means that no cursor shows, not that the default arrow does.
    EXPECT_EQ(MakeQtCursor(nullptr).shape(), Qt::BlankCursor);
    DestroyCursor(hCursor);
}

// Draws a label that is wider than its clip and sorts each pixel of the bitmap into inside or
// outside. Metrics and renderer share one font, so the measured label rectangle fits the drawn
// text.
TEST(QtTextRendererTest, DrawsDarkGlyphsInsideTheLabelAndNothingOutsideTheClip) {
    const QFont font = QApplication::font();
    const CQtTextMetrics metrics(font);
    const CQtTextRenderer renderer(font);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, 200, 40));
    // A known white ground lets any other colour be put down to the text drawing.
    bitmap.FillSolidRect(CRect(0, 0, 200, 40), RGB(255, 255, 255));
    const POINT ptOrigin{4, 5};
    // The clip ends at x = 60 and the text starts at x = 4, so at most 56 pixels of its width may
    // appear.
    const CRect rcClip(0, 0, 60, 40);
    renderer.DrawTextLine(bitmap, rcClip, ptOrigin, u"Hello World", *GetDefaultGuiFont(), RGB(0, 0, 0));

    const CRect rcLabel(ptOrigin.x, ptOrigin.y, ptOrigin.x + metrics.TextWidth(u"Hello World"),
                        ptOrigin.y + metrics.LineHeight());
    int nDarkInside = 0;
    int nChangedOutside = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 200; ++x) {
            const COLORREF color = bitmap.GetPixel(x, y);
            // A pixel is inside only if it lies in both the label and the clip; PtInRect leaves
            // out the right and bottom edges, so x = 60 already counts as outside.
            const bool bInside = CRect().IntersectRect(rcLabel, rcClip) && CRect(rcLabel).PtInRect({x, y}) &&
                                 CRect(rcClip).PtInRect({x, y});
            // Smoothed glyph edges have in-between shades. Inside, only clearly dark pixels count
            // as text; outside, even the faintest change counts as a spill.
            if (bInside && GetRValue(color) < 100) ++nDarkInside;
            if (!bInside && color != RGB(255, 255, 255)) ++nChangedOutside;
        }
    }
    EXPECT_GT(nDarkInside, 20);
    EXPECT_EQ(nChangedOutside, 0);
}

TEST(QtSysColorsTest, ColoursComeFromThePalette) {
    const CQtSysColors colours;
    const QPalette palette = QGuiApplication::palette();
    // A QRgb keeps red in its third byte and a COLORREF keeps it in the lowest, so the palette's
    // colour has to be converted before the two can be compared.
    EXPECT_EQ(colours.GetSysColor(COLOR_HIGHLIGHT), ToColorRef(palette.color(QPalette::Highlight).rgb()));
    EXPECT_EQ(colours.GetSysColor(COLOR_WINDOW), ToColorRef(palette.color(QPalette::Base).rgb()));
    EXPECT_EQ(colours.GetSysColor(COLOR_BTNFACE), ToColorRef(palette.color(QPalette::Button).rgb()));
    // An index with no colour assigned gives 0, which is black.
    EXPECT_EQ(colours.GetSysColor(999), 0u);
}

class QtSettingsStoreTest : public ::testing::Test {
protected:
    // Points user settings at a temporary folder. This has to come before a store is created,
    // since QSettings::setPath does not affect QSettings objects that already exist.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    }
    QTemporaryDir folder;
};

TEST_F(QtSettingsStoreTest, ValuesPersistUnderTheApplicationKey) {
    {
        // The first store lives only in this block, so the reads further down go through a second
        // store and find just what was persisted.
        CQtSettingsStore store;
        EXPECT_FALSE(store.WriteProfileString(u"Settings", u"Page", u"x")) << "no key chosen yet";
        store.SetApplicationKey(u"Local AppWizard-Generated Applications", u"TVelquin");
        EXPECT_TRUE(store.WriteProfileString(u"Recent File List", u"File1", u"/tmp/a.xml"));
        EXPECT_TRUE(store.WriteProfileInt(u"Settings", u"PreviewPages", 2));
        // QSettings uses the slash to separate groups, so an entry name containing one is refused;
        // so is an empty section name below.
        EXPECT_FALSE(store.WriteProfileString(u"Settings", u"a/b", u"x"));
        EXPECT_FALSE(store.WriteProfileString(u"", u"Entry", u"x"));
    }
    CQtSettingsStore store;
    store.SetApplicationKey(u"Local AppWizard-Generated Applications", u"TVelquin");
    EXPECT_EQ(store.GetProfileString(u"Recent File List", u"File1"), u"/tmp/a.xml");
    EXPECT_EQ(store.GetProfileInt(u"Settings", u"PreviewPages", 0), 2);
    // The entry exists but holds a path, so the caller's default 7 is returned just as it would be
    // for a missing entry.
    EXPECT_EQ(store.GetProfileInt(u"Recent File List", u"File1", 7), 7) << "text that is no number";
    EXPECT_EQ(store.GetProfileString(u"Recent File List", u"File2", u"none"), u"none");
    EXPECT_TRUE(store.RemoveProfileEntry(u"Recent File List", u"File1"));
    // Removing succeeds only while the entry exists, so the second call reports false.
    EXPECT_FALSE(store.RemoveProfileEntry(u"Recent File List", u"File1"));
    EXPECT_EQ(store.GetProfileString(u"Recent File List", u"File1", u"gone"), u"gone");
}

// Checks which addresses become a URL and which are refused. An absolute path turns into a file
// URL; a relative path, blanks, another scheme or a web address without a host gives an invalid
// one.
TEST(QtShellTest, OnlyWebMailAndFileAddressesAreOpenable) {
    struct Case {
        std::u16string_view address;
        const char* expected;  // the URL, or "" when refused
    };
    const Case cases[] = {
        {u"https://example.org/page", "https://example.org/page"},
        {u"http://example.org", "http://example.org"},
        {u"mailto:someone@example.org", "mailto:someone@example.org"},
        {u"/tmp/my file.xml", "file:///tmp/my file.xml"},
        {u"file:///tmp/a.xml", "file:///tmp/a.xml"},
        {u"ftp://example.org", ""},
        {u"javascript:alert(1)", ""},
        {u"http:no-host", ""},
        {u"relative/path.xml", ""},
        {u"   ", ""},
    };
    for (const Case& c : cases) {
        const QUrl url = OpenableUrl(c.address);
        // An invalid URL is turned into an empty string, so one comparison covers accepted and
        // refused addresses alike. QUrl::toString shows the space in "my file.xml" decoded, not as
        // %20.
        EXPECT_EQ(url.isValid() ? url.toString().toStdString() : std::string(), c.expected)
            << ToQString(c.address).toStdString();
    }
}

// Every case sends the same key code, so the result can depend only on the modifiers and the text.
// Ctrl alone suppresses even a printable letter, Ctrl with Alt lets it through, and a control
// character types nothing even without modifiers.
TEST(KeyTranslationTest, OnlyTextKeysTypeCharacters) {
    const struct {
        Qt::KeyboardModifiers modifiers;
        QString text;
        QString typed;
    } cases[] = {
        {Qt::NoModifier, QStringLiteral("o"), QStringLiteral("o")},
        {Qt::ShiftModifier, QStringLiteral("O"), QStringLiteral("O")},
        {Qt::ControlModifier, QStringLiteral("o"), QString()},                              // a command, like Ctrl+O
        {Qt::ControlModifier, QStringLiteral("\x0f"), QString()},                           // its control character
        {Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"), QStringLiteral("@")},  // AltGr
        {Qt::NoModifier, QStringLiteral("\x1b"), QString()},                                // Escape types nothing
    };
    for (const auto& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, Qt::Key_O, c.modifiers, c.text);
        EXPECT_EQ(TypedText(event), c.typed) << qPrintable(c.text) << " " << c.modifiers.toInt();
    }
}

// A window that notes whether Ctrl was held, as the key state tells, when a key reached it.
class CtrlNotingWnd : public CWnd {
public:
    std::vector<bool> vecCtrlHeld;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // GetKeyState sets the high bit of its signed result while a key is down, so a held key
        // reads as negative.
        if (message == WM_KEYDOWN) vecCtrlHeld.push_back(GetKeyState(VK_CONTROL) < 0);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The key state is the one of the input being handled: a key the window gets to late is handled
// with the modifiers it was typed with, whatever the keyboard holds by then.
TEST(QtKeyStateTest, TheModifiersAreThoseOfTheEventBeingHandled) {
    CQtKeyState keys;
    // Starts from a copy of the installed services and replaces only the key state. The previous
    // set is put back at the end, because the installed pointer refers to a local object.
    PlatformServices services = GetPlatformServices();
    services.pKeyState = &keys;
    const PlatformServices previous = InstallPlatformServices(services);
    // The test needs Ctrl to be up outside its own scopes; otherwise the check after the outer
    // block could not tell a finished scope from a held key.
    ASSERT_FALSE(QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
    {
        const CInputEventKeys outer(Qt::ControlModifier, Qt::LeftButton);
        EXPECT_TRUE(keys.IsKeyDown(VK_CONTROL));
        EXPECT_TRUE(keys.IsKeyDown(VK_LBUTTON));
        EXPECT_FALSE(keys.IsKeyDown(VK_SHIFT));
        {
            // The inner scope replaces the outer one instead of adding to it: Ctrl reads as up
            // while Shift is down. When it ends, the outer event's keys apply again.
            const CInputEventKeys inner(Qt::ShiftModifier, Qt::NoButton);
            EXPECT_TRUE(keys.IsKeyDown(VK_SHIFT));
            EXPECT_FALSE(keys.IsKeyDown(VK_CONTROL));
        }
        EXPECT_TRUE(keys.IsKeyDown(VK_CONTROL));
    }
    EXPECT_FALSE(keys.IsKeyDown(VK_CONTROL));

    CtrlNotingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, CRect(0, 0, 10, 10), nullptr, 1));
    CIdleScheduler idle;
    DispatchKeyPress(&wnd, QKeyEvent(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier), idle);
    DispatchKeyPress(&wnd, QKeyEvent(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s")), idle);
    // This event carries no modifier although its key is Ctrl, so the key being pressed must
    // itself count as held; that gives the last true in the expected list.
    DispatchKeyPress(&wnd, QKeyEvent(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier), idle);
    EXPECT_EQ(wnd.vecCtrlHeld, (std::vector<bool>{true, false, true})) << "the press of Ctrl itself holds it";
    wnd.DestroyWindow();
    InstallPlatformServices(previous);
}

// Patterns are split at semicolons, trimmed and appended in parentheses, separated by spaces,
// after the unchanged description. The entry ";" yields no pattern and is dropped, so three
// filters give two names.
TEST(QtFileDialogTest, NameFiltersCarryEveryPattern) {
    const std::vector<FileFilter> filters = {
        {u"XML Files (*.xml)", u"*.xml; *.xsl"}, {u"Nothing", u";"}, {u"All Files (*.*)", u"*.*"}};
    const QStringList expected = {QStringLiteral("XML Files (*.xml) (*.xml *.xsl)"),
                                  QStringLiteral("All Files (*.*) (*.*)")};
    EXPECT_EQ(NameFilters(filters), expected);
}

TEST(QtMessageBoxTest, ShowsTheTextCaptionIconAndButtonsAndAnswersTheButtonPressed) {
    CQtMessageBox service(nullptr);
    QString seenText;
    QString seenCaption;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    int nButtons = 0;
    // ShowMessageBox blocks until it is answered, so the answer is arranged beforehand: the timer
    // fires within the box's own event loop. What it sees is copied into the outer variables and
    // checked once the call has returned.
    QTimer::singleShot(0, [&] {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(pBox, nullptr);
        seenText = pBox->text();
        seenCaption = pBox->windowTitle();
        seenIcon = pBox->icon();
        nButtons = static_cast<int>(pBox->buttons().size());
        // The click comes last because it closes the box; the button pressed becomes the call's
        // result, IDNO.
        pBox->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(service.ShowMessageBox(u"Delete this item?", u"TVelquin", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(seenText, QStringLiteral("Delete this item?"));
    EXPECT_EQ(seenCaption, QStringLiteral("TVelquin"));
    EXPECT_EQ(seenIcon, QMessageBox::Question);
    EXPECT_EQ(nButtons, 3);
}

}  // namespace
