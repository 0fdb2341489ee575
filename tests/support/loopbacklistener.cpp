/*
 * The constructor opens the listening socket, and connections then wait in the kernel's queue
 * until Connections accepts and counts them. No thread is needed, because a client can connect
 * before accept is called.
 */
#include "tests/support/loopbacklistener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

TLoopbackListener::TLoopbackListener() {
    // Non-blocking, so that accept4 in Connections fails once nothing is waiting instead of
    // hanging the test.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The zeroed address leaves the port at 0, which asks the system for a free one; getsockname
    // then reads back the port it picked.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 64) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return;
    }
    // Set only when every step has worked, so a non-negative socket means it is listening.
    m_nSocket = fd;
    m_nPort = ntohs(address.sin_port);
}

TLoopbackListener::~TLoopbackListener() {
    if (m_nSocket >= 0) {
        ::close(m_nSocket);
    }
}

std::string TLoopbackListener::Address() const { return "127.0.0.1:" + std::to_string(m_nPort); }

unsigned TLoopbackListener::Connections() {
    // With three connections waiting, the fourth accept4 fails and ends the loop. The count adds
    // up over calls, and stays 0 if the socket never opened.
    while (m_nSocket >= 0) {
        const int connection = ::accept4(m_nSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            break;
        }
        ::close(connection);
        ++m_nConnections;
    }
    return m_nConnections;
}
