/*
 * Answers key queries by mapping five virtual keys to Qt's modifiers and mouse buttons.
 */
#include "gui/qtkeystate.h"

#include <QGuiApplication>

bool CQtKeyState::IsKeyDown(UINT nVirtKey) const {
    switch (nVirtKey) {
        case VK_SHIFT:
            // queryKeyboardModifiers asks the window system for the keys held now;
            // keyboardModifiers would give the state as of the events handled so far.
            return (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0;
        case VK_CONTROL:
            return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
        case VK_MENU:
            return (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier) != 0;
        case VK_LBUTTON:
            return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
        case VK_RBUTTON:
            return (QGuiApplication::mouseButtons() & Qt::RightButton) != 0;
        default:
            return false;
    }
}

bool CQtKeyState::IsKeyToggled(UINT /*nVirtKey*/) const { return false; }
