#pragma once
// A listening TCP socket on 127.0.0.1 at a port the kernel picks, for the tests whose server answers byte by byte
// instead of through the loopback server. Test-only.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Ruvadi::Engine::Testing
{

// The listening socket with a backlog of one, its port in `port`; -1 (and nothing left open) when it cannot be made.
inline int ListenOnLoopback(int& port)
{
    const int listening = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listening < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(listening, 1) != 0 ||
        ::getsockname(listening, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        ::close(listening);
        return -1;
    }
    port = ntohs(address.sin_port);
    return listening;
}

} // namespace Ruvadi::Engine::Testing
