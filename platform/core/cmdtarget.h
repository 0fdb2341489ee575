// Command routing: every object that can handle a menu, toolbar or accelerator command derives from
// CCmdTarget and lists its handlers in its command map, registered in its constructor. Asking a
// target for a command with OnCmdMsg either runs it (CN_COMMAND) or asks for its enabled, checked
// and text state (CN_UPDATE_COMMAND_UI, through a CCmdUI). Classes that pass commands on (frames,
// views, documents) override OnCmdMsg to offer them to the next target in line.
#pragma once

#include "platform/core/wintypes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// OnCmdMsg codes.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

class CCmdTarget;

// The root of the framework's objects: something that can be passed as an update hint.
class CObject {
public:
    virtual ~CObject() = default;
};

// Filled in by OnCmdMsg(nID, CN_COMMAND, nullptr, &info): which target would run the command.
// The command itself is not run then.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

// The state of one command as its update handler sets it. A command with no update handler is
// enabled when some target handles it and disabled otherwise (DoUpdate).
class CCmdUI {
public:
    explicit CCmdUI(UINT nID) : m_nID(nID) {}

    void Enable(BOOL bOn = TRUE);
    void SetCheck(int nCheck = 1);  // 0 clear, 1 checked
    void SetText(std::u16string_view text);

    // Asks pTarget's routing for the state. Without an update handler the command is enabled when a
    // command handler exists, else disabled if bDisableIfNoHandler.
    void DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);

    UINT m_nID;
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    bool m_bTextSet = false;
    std::u16string m_strText;
    bool m_bHandlerFound = false;  // an update or command handler answered
};

// The handlers of one object by command id. Entries registered later win, so a derived class's
// constructor can replace a handler its base registered.
class CCommandMap {
public:
    using CommandHandler = std::function<void(UINT nID)>;
    using UpdateHandler = std::function<void(CCmdUI* pCmdUI)>;

    void OnCommand(UINT nID, std::function<void()> fnHandler);
    void OnCommandRange(UINT nFirst, UINT nLast, CommandHandler fnHandler);
    void OnUpdate(UINT nID, UpdateHandler fnHandler);
    void OnUpdateRange(UINT nFirst, UINT nLast, UpdateHandler fnHandler);

    // The handler for nID, or null.
    const CommandHandler* FindCommand(UINT nID) const;
    const UpdateHandler* FindUpdate(UINT nID) const;

private:
    template <typename Handler>
    struct Entry {
        UINT nFirst;
        UINT nLast;
        Handler fnHandler;
    };
    template <typename Handler>
    static const Handler* Find(const std::vector<Entry<Handler>>& entries, UINT nID);

    std::vector<Entry<CommandHandler>> m_vecCommands;
    std::vector<Entry<UpdateHandler>> m_vecUpdates;
};

class CCmdTarget : public CObject {
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // CN_COMMAND: runs this object's handler for nID and answers TRUE, or FALSE when it has none;
    // with pHandlerInfo set, only says whether it has one. CN_UPDATE_COMMAND_UI: runs the update
    // handler with pExtra, a CCmdUI*. The base looks in this object's map alone.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

protected:
    CCommandMap m_commandMap;
};
