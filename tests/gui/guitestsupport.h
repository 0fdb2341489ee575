// Shared by the binding's tests: a tree control that records its label edits and the keys its
// PreTranslateMessage saw, and a fixture that shows it in a CTreeWidget inside a window, with the
// Qt services installed and the colours and row height of the XML view.
#pragma once

#include "gui/services/idlescheduler.h"
#include "gui/services/qtplatformservices.h"
#include "gui/widgets/labeleditor.h"
#include "gui/widgets/treewidget.h"
#include "platform/treeview/treectrl.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class EditRecordingTree : public CTreeCtrl {
public:
    std::vector<std::string> log;  // "endedit <text>" or "endedit (null)", "pretranslate <key>"

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) override;
    void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) override;
};

class TreeWidgetFixture : public ::testing::Test {
protected:
    static constexpr COLORREF kBackground = 0xFFFFFF;
    static constexpr COLORREF kText = 0xF03C50;
    static constexpr COLORREF kLines = 0x6464C8;

    void SetUp() override;
    void TearDown() override;

    // Client points (= viewport points) from the engine's geometry.
    QPoint LabelPoint(HTREEITEM hItem) const;
    CRect LabelRect(HTREEITEM hItem) const;
    TreePaintRow PaintRowOf(HTREEITEM hItem);
    QImage Grab() const;
    void Click(QPoint pt, Qt::KeyboardModifiers modifiers = {});
    QPoint ToScreen(QPoint ptClient) const;

    EditRecordingTree tree;  // outlives the window that shows it
    CIdleScheduler idle;     // outlives the widgets that use it
    QWidget window;
    CTreeWidget* pWidget = nullptr;  // owned by window
    QLineEdit* pOutside = nullptr;   // a widget the platform does not manage
    std::unique_ptr<CQtPlatformServices> services;
    HTREEITEM hRoot = nullptr;
    HTREEITEM hAttributes = nullptr;
    HTREEITEM hChildNodes = nullptr;
    HTREEITEM hAttribute = nullptr;
};
