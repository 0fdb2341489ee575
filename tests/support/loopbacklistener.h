#pragma once

#include <string>

// A TCP socket listening on 127.0.0.1 at a free port, for checks that a load never goes to the
// network: documents (or the proxy settings of the process) name its address, and Connections()
// tells whether anything connected. Connections are accepted and closed at once.
class TLoopbackListener {
public:
    TLoopbackListener();
    ~TLoopbackListener();
    TLoopbackListener(const TLoopbackListener&) = delete;
    TLoopbackListener& operator=(const TLoopbackListener&) = delete;

    // False when no socket could be opened; the tests then cannot check anything.
    bool IsListening() const { return m_nSocket >= 0; }
    // "127.0.0.1:<port>".
    std::string Address() const;
    // The connections made since the listener opened (it accepts what waits first).
    unsigned Connections();

private:
    int m_nSocket = -1;
    unsigned short m_nPort = 0;
    unsigned m_nConnections = 0;
};
