// The editor's resources as registered: accelerators, toolbar, strings, the About box and the
// icons. (The menus are checked entry by entry in commands_test.cpp.)
#include "app/resources.h"
#include "app/resource.h"
#include "platform/core/cmdids.h"
#include "platform/core/messagebox.h"
#include "tests/support/utf8.h"

#include <gtest/gtest.h>

// Googletest constructs the fixture anew for each test, so every test reads a registry filled from
// scratch.
class ResourcesTest : public ::testing::Test {
protected:
    // The registry member is constructed before this body runs, although it is declared below, so
    // it is ready to be filled here.
    ResourcesTest() { RegisterVelquinResources(resources); }
    CResourceRegistry resources;
};

TEST_F(ResourcesTest, AcceleratorTable) {
    const AcceleratorTable* pTable = resources.FindAccelerators(IDR_MAINFRAME);
    ASSERT_NE(pTable, nullptr);
    // Each row holds the modifiers, the virtual key and the command, in the order the table must
    // have; FVIRTKEY is left out here and added in the comparison. A letter's virtual-key code is
    // its capital in ASCII, hence 'N'. Commands with two shortcuts take two rows, such as Ctrl+Z
    // and Alt+Backspace for ID_EDIT_UNDO.
    const std::vector<std::tuple<BYTE, UINT, UINT>> expected = {
        {FCONTROL, 'N', ID_FILE_NEW},
        {FCONTROL, 'O', ID_FILE_OPEN},
        {FCONTROL, 'S', ID_FILE_SAVE},
        {FCONTROL, 'P', ID_FILE_PRINT},
        {FCONTROL, 'Z', ID_EDIT_UNDO},
        {FALT, VK_BACK, ID_EDIT_UNDO},
        {FCONTROL, 'Y', ID_EDIT_REDO},
        {FCONTROL | FSHIFT, 'Z', ID_EDIT_REDO},
        {FCONTROL, 'X', ID_EDIT_CUT},
        {FSHIFT, VK_DELETE, ID_EDIT_CUT},
        {FCONTROL, 'C', ID_EDIT_COPY},
        {FCONTROL, VK_INSERT, ID_EDIT_COPY},
        {FCONTROL, 'V', ID_EDIT_PASTE},
        {FSHIFT, VK_INSERT, ID_EDIT_PASTE},
        {0, VK_F6, ID_NEXT_PANE},
        {FSHIFT, VK_F6, ID_PREV_PANE},
        {FCONTROL, 'F', ID_EDIT_FIND},
        {FCONTROL, 'H', ID_EDIT_REPLACE},
        {0, VK_F3, ID_EDIT_REPEAT},
        {FSHIFT, VK_F3, ID_EDIT_FIND_PREVIOUS},
        {0, VK_F5, ID_XML_VALIDATE},
        {0, VK_F8, ID_XML_NEXT_PROBLEM},
        {FSHIFT, VK_F8, ID_XML_PREVIOUS_PROBLEM},
        {FCONTROL, 'W', ID_WINDOW_CLOSE},
        {FCONTROL, VK_F4, ID_WINDOW_CLOSE},
        {FCONTROL, VK_F6, ID_WINDOW_NEXT},
        {FCONTROL | FSHIFT, VK_F6, ID_WINDOW_PREVIOUS},
        {FCONTROL, 'Q', ID_APP_EXIT},
    };
    // Must stop the test on a mismatch: the loop indexes the table with the positions of the
    // expected list, and a shorter table would be read past its end.
    ASSERT_EQ(pTable->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        // Exact equality, so a surplus flag fails as well: Ctrl+Shift+Z has to be FVIRTKEY |
        // FCONTROL | FSHIFT, and plain F5 FVIRTKEY alone.
        EXPECT_EQ((*pTable)[i].fVirt, FVIRTKEY | std::get<0>(expected[i]));
        EXPECT_EQ((*pTable)[i].nKey, std::get<1>(expected[i]));
        EXPECT_EQ((*pTable)[i].nCmd, std::get<2>(expected[i]));
    }
}

// A 0 is a separator, which counts as a button but has no image: thirteen entries less three zeros
// leave the ten images.
TEST_F(ResourcesTest, ToolbarHasThirteenButtonsOnTenImages) {
    const ToolbarResource* pToolbar = resources.FindToolbar(IDR_MAINFRAME);
    ASSERT_NE(pToolbar, nullptr);
    EXPECT_EQ(pToolbar->cxButton, 19);
    EXPECT_EQ(pToolbar->cyButton, 15);
    EXPECT_EQ(pToolbar->nImageCount, 10);
    EXPECT_EQ(pToolbar->vecButtons,
              (std::vector<UINT>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
                                 0, ID_XML_VALIDATE, 0, ID_FILE_PRINT, ID_APP_ABOUT, ID_OPEN_WEB_PAGE}));
}

TEST_F(ResourcesTest, StringTable) {
    // The identifiers are literal numbers, so the test notices a constant whose value moves. Entry
    // 129 is seven fields parted by six newlines; its empty fields keep their newlines so that the
    // later ones keep their places.
    const std::pair<UINT, const char*> expected[] = {
        {100, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
        {128, "TVelquin"},
        {129, "\nTVelquin\nTVelquin\n\n\nTDorvane.Document\nTDorvane.Document"},
        {57344, "TVelquin"},
        {57345, "Ready"},
        {57604, "Save the active document with a new name\nSave As"},
        {57631, "Open this document"},
        {57651, "Arrange windows as non-overlapping tiles\nTile Windows"},
        {57665, "Quit the application; prompts to save documents\nExit"},
        {59139, "SCRL"},
        {59393, "Show or hide the status bar\nToggle StatusBar"},
    };
    for (const auto& [nID, text] : expected) EXPECT_EQ(Utf8ReplacingInvalid(resources.LoadString(nID)), text) << nID;
    EXPECT_EQ(resources.FindString(ID_OPEN_WEB_PAGE), nullptr);  // no prompt and no tooltip
    // For these the wording is left open and only a non-empty text is required.
    for (UINT nID : {57605u, 57632u, 57633u, 57636u, 57640u, 32774u, 57641u, 57642u, 57644u, 57652u, 57653u, 59136u,
                     59140u, 59141u}) {
        EXPECT_FALSE(resources.LoadString(nID).empty()) << nID;
    }
}

TEST_F(ResourcesTest, AboutBoxLayout) {
    const DialogTemplate* pDialog = resources.FindDialog(IDD_ABOUTBOX);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->cx, 235);
    EXPECT_EQ(pDialog->cy, 55);
    // The constant and its number are checked separately: editing kAboutBoxStyle together with the
    // template would pass this line and fail the next.
    EXPECT_EQ(pDialog->dwStyle, kAboutBoxStyle);
    EXPECT_EQ(pDialog->dwStyle, 0x80C800C8u);
    EXPECT_EQ(pDialog->nPointSize, 8);
    EXPECT_EQ(Utf8ReplacingInvalid(pDialog->fontName), "MS Shell Dlg");
    EXPECT_EQ(Utf8ReplacingInvalid(pDialog->caption), "0.");
    // The controls are identified by position below, so both their number and their order count.
    ASSERT_EQ(pDialog->vecControls.size(), 4u);
    const DialogControl& icon = pDialog->vecControls[0];
    EXPECT_EQ(icon.kind, DialogControlKind::Icon);
    EXPECT_EQ(icon.nImageID, IDR_MAINFRAME);
    // The rectangles give left, top, right and bottom edges, not sizes: this icon is 21 wide and
    // 20 high.
    EXPECT_EQ(icon.rect, CRect(11, 17, 32, 37));
    EXPECT_EQ(Utf8ReplacingInvalid(pDialog->vecControls[1].text), "TVelquin Version 1.0");
    EXPECT_EQ(pDialog->vecControls[1].rect, CRect(40, 10, 159, 18));
    EXPECT_EQ(pDialog->vecControls[2].kind, DialogControlKind::StaticText);
    EXPECT_EQ(pDialog->vecControls[2].rect, CRect(40, 27, 220, 35));
    const DialogControl& ok = pDialog->vecControls[3];
    EXPECT_EQ(ok.kind, DialogControlKind::DefPushButton);
    EXPECT_EQ(ok.nID, IDOK);
    EXPECT_EQ(ok.rect, CRect(178, 7, 228, 23));
}

TEST_F(ResourcesTest, IconsComeInTheirSizes) {
    const IconResource* pApplication = resources.FindIcon(IDR_MAINFRAME);
    const IconResource* pDocument = resources.FindIcon(IDR_TVELQUINTYPE);
    ASSERT_NE(pApplication, nullptr);
    ASSERT_NE(pDocument, nullptr);
    EXPECT_EQ(pApplication->vecSizes, (std::vector<int>{32, 24, 16}));
    EXPECT_EQ(pDocument->vecSizes, (std::vector<int>{32, 16}));
    for (const IconResource* pIcon : {pApplication, pDocument}) {
        // One 16 by 16 picture, a string per row, whatever sizes vecSizes lists.
        ASSERT_EQ(pIcon->picture.vecRows.size(), 16u);
        for (const std::string& row : pIcon->picture.vecRows) EXPECT_EQ(row.size(), 16u);
    }
}
