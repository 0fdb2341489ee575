/*
 * Answers key queries from Qt's modifier and button flags. A CInputEventKeys scope makes itself
 * the current one when built and puts the one it found back when destroyed, so the scopes form a
 * stack linked through m_pOuter. While the stack has a head, its stored flags win over the ones Qt
 * keeps for the application. Scopes must end in the reverse order of their creation, or a dead one
 * becomes current.
 */
#include "gui/services/qtkeystate.h"

#include <QGuiApplication>

namespace {

const CInputEventKeys* s_pCurrent = nullptr;

Qt::KeyboardModifiers ModifiersNow() {
    const CInputEventKeys* pEvent = CInputEventKeys::Current();
    return pEvent ? pEvent->Modifiers() : QGuiApplication::keyboardModifiers();
}

Qt::MouseButtons ButtonsNow() {
    const CInputEventKeys* pEvent = CInputEventKeys::Current();
    return pEvent ? pEvent->Buttons() : QGuiApplication::mouseButtons();
}

}  // namespace

CInputEventKeys::CInputEventKeys(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
    : m_modifiers(modifiers), m_buttons(buttons), m_pOuter(s_pCurrent) {
    s_pCurrent = this;
}

CInputEventKeys::~CInputEventKeys() { s_pCurrent = m_pOuter; }

const CInputEventKeys* CInputEventKeys::Current() { return s_pCurrent; }

bool CQtKeyState::IsKeyDown(UINT nVirtKey) const {
    switch (nVirtKey) {
        case VK_SHIFT:
            return (ModifiersNow() & Qt::ShiftModifier) != 0;
        case VK_CONTROL:
            return (ModifiersNow() & Qt::ControlModifier) != 0;
        case VK_MENU:
            return (ModifiersNow() & Qt::AltModifier) != 0;
        case VK_LBUTTON:
            return (ButtonsNow() & Qt::LeftButton) != 0;
        case VK_RBUTTON:
            return (ButtonsNow() & Qt::RightButton) != 0;
        default:
            return false;
    }
}

bool CQtKeyState::IsKeyToggled(UINT /*nVirtKey*/) const { return false; }
