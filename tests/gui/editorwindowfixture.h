// The editor's application in its Qt main window, shown on the offscreen platform, with one Qt
// service in place of its scripted fake; files are written to a temporary folder and opened
// through the application.
#pragma once

#include "app/velquin.h"
#include "gui/widgets/mainwindow.h"
#include "platform/core/services.h"
#include "tests/support/fakeplatform.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class CMDIFrameWnd;
class CTreeWidget;

// Lets the events waiting be handled.
void Settle();

class EditorWindowFixture : public ::testing::Test {
protected:
    // Starts the application and shows its main window, 640 by 480 pixels, with the services that
    // install changes in place (install may make its service of the window first).
    void StartWindow(const std::function<void(PlatformServices&)>& install);
    // Closes the window and puts the services back as they were.
    void TearDown() override;

    CMDIFrameWnd* Frame() const;
    // Writes content to the file name of the temporary folder; answers its path.
    QString Write(const QString& name, const QByteArray& content);
    void Open(const QString& name, const QByteArray& content);
    // The tree widget of the active document window.
    CTreeWidget* TreeWidget() const;

    CFakePlatform m_platform;
    PlatformServices m_previous;
    QTemporaryDir m_folder;
    CTVelquinApp m_app;
    std::unique_ptr<CMainWindow> m_pWindow;
};
