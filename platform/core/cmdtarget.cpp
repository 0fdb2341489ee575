/*
 * Stores handlers as ranges of command ids, a single id being a range with equal ends, and answers
 * OnCmdMsg from them. For an update, the CCmdUI travels as the untyped pExtra and the handler
 * writes its answer back through Enable, SetCheck or SetText. DoUpdate drives this: it looks for
 * an update handler first and only then for a command handler.
 */
#include "platform/core/cmdtarget.h"

void CCmdUI::Enable(BOOL bOn) {
    m_bEnabled = bOn;
    m_bHandlerFound = true;
}

void CCmdUI::SetCheck(int nCheck) {
    m_nCheck = nCheck;
    m_bHandlerFound = true;
}

void CCmdUI::SetText(std::u16string_view text) {
    m_strText = text;
    m_bTextSet = true;
    m_bHandlerFound = true;
}

void CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
    // Starting from enabled means an update handler that sets only a check or text leaves the
    // command enabled.
    m_bEnabled = TRUE;
    m_bHandlerFound = false;
    if (!pTarget) {
        m_bEnabled = !bDisableIfNoHandler;
        return;
    }
    if (pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr)) {
        m_bHandlerFound = true;
        return;
    }
    // Passing info turns the call into a question: the base OnCmdMsg fills in the target and
    // returns before it would run the command.
    AFX_CMDHANDLERINFO info;
    m_bHandlerFound = pTarget->OnCmdMsg(m_nID, CN_COMMAND, nullptr, &info) != FALSE;
    m_bEnabled = m_bHandlerFound || !bDisableIfNoHandler;
}

void CCommandMap::OnCommand(UINT nID, std::function<void()> fnHandler) {
    m_vecCommands.push_back({nID, nID, [fn = std::move(fnHandler)](UINT) { fn(); }});
}

void CCommandMap::OnCommandRange(UINT nFirst, UINT nLast, CommandHandler fnHandler) {
    m_vecCommands.push_back({nFirst, nLast, std::move(fnHandler)});
}

void CCommandMap::OnUpdate(UINT nID, UpdateHandler fnHandler) {
    m_vecUpdates.push_back({nID, nID, std::move(fnHandler)});
}

void CCommandMap::OnUpdateRange(UINT nFirst, UINT nLast, UpdateHandler fnHandler) {
    m_vecUpdates.push_back({nFirst, nLast, std::move(fnHandler)});
}

template <typename Handler>
const Handler* CCommandMap::Find(const std::vector<Entry<Handler>>& entries, UINT nID) {
    // The search runs backwards so that the later entry wins: with 10 to 20 registered before 15,
    // id 15 gets the second handler and id 16 the first. The result points into the vector, so it
    // holds only until another handler is registered.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (nID >= it->nFirst && nID <= it->nLast) return &it->fnHandler;
    }
    return nullptr;
}

const CCommandMap::CommandHandler* CCommandMap::FindCommand(UINT nID) const { return Find(m_vecCommands, nID); }

const CCommandMap::UpdateHandler* CCommandMap::FindUpdate(UINT nID) const { return Find(m_vecUpdates, nID); }

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
    if (nCode == CN_UPDATE_COMMAND_UI) {
        const CCommandMap::UpdateHandler* pUpdate = m_commandMap.FindUpdate(nID);
        if (!pUpdate || !pExtra) return FALSE;
        (*pUpdate)(static_cast<CCmdUI*>(pExtra));
        return TRUE;
    }
    if (nCode != CN_COMMAND) return FALSE;
    const CCommandMap::CommandHandler* pCommand = m_commandMap.FindCommand(nID);
    if (!pCommand) return FALSE;
    if (pHandlerInfo) {
        static_cast<AFX_CMDHANDLERINFO*>(pHandlerInfo)->pTarget = this;
        return TRUE;
    }
    // The handler may end this object (see deferreddelete.h), so a copy runs and nothing of the
    // map is touched afterwards.
    const CCommandMap::CommandHandler fnHandler = *pCommand;
    fnHandler(nID);
    return TRUE;
}
