#include "util/Socket.h"

#include "runtime/Exception.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace util {

namespace {

// Waits are cut into slices so that a cancellation is seen promptly.
const int sliceMilliseconds = 50;

[[noreturn]] void fail(const std::string& what, int error)
{
    throw runtime::Exception(0, what + ": " + std::strerror(error));
}

} // namespace

Socket::~Socket()
{
    Close();
}

void Socket::Close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void Socket::waitFor(short events, int milliseconds, const char* what)
{
    int waited = 0;
    for (;;) {
        if (limits_.cancel && limits_.cancel->load()) throw runtime::Exception(0, std::string(what) + ": cancelled");
        if (waited >= milliseconds) throw runtime::Exception(0, std::string(what) + ": timed out");
        pollfd entry{fd_, events, 0};
        const int slice = std::min(sliceMilliseconds, milliseconds - waited);
        const int ready = ::poll(&entry, 1, slice);
        if (ready > 0) return;
        if (ready < 0 && errno != EINTR) fail(what, errno);
        waited += slice;
    }
}

void Socket::SendLine(const std::string& line)
{
    if (fd_ < 0) throw runtime::Exception(0, "send: the connection is closed");
    const std::string text = line + "\r\n";
    std::size_t sent = 0;
    while (sent < text.size()) {
        waitFor(POLLOUT, limits_.readMilliseconds, "send");
        const ssize_t n = ::send(fd_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            fail("send", errno);
        }
        sent += std::size_t(n);
    }
}

std::string Socket::ReceiveLine()
{
    for (;;) {
        const std::size_t end = buffer_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffer_.substr(0, end + 1);
            buffer_.erase(0, end + 1);
            return line;
        }
        if (closedByPeer_ || fd_ < 0) {
            std::string rest;
            rest.swap(buffer_);
            return rest;
        }
        waitFor(POLLIN, limits_.readMilliseconds, "receive");
        char chunk[4096];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            fail("receive", errno);
        }
        if (n == 0)
            closedByPeer_ = true;
        else
            buffer_.append(chunk, std::size_t(n));
    }
}

SocketClient::SocketClient(const std::string& host, int port, SocketLimits limits) : Socket(limits)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    const int resolved = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    if (resolved != 0) throw runtime::Exception(0, "connect to " + host + ": " + ::gai_strerror(resolved));

    std::string lastError = "no address";
    for (addrinfo* address = found; address; address = address->ai_next) {
        fd_ = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        if (fd_ < 0) {
            lastError = std::strerror(errno);
            continue;
        }
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
        int error = 0;
        if (::connect(fd_, address->ai_addr, address->ai_addrlen) != 0) {
            error = errno;
            if (error == EINPROGRESS) {
                try {
                    waitFor(POLLOUT, limits_.connectMilliseconds, "connect");
                } catch (...) {
                    ::freeaddrinfo(found);
                    Close();
                    throw;
                }
                socklen_t length = sizeof error;
                ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length);
            }
        }
        if (error == 0) {
            ::freeaddrinfo(found);
            return;
        }
        lastError = std::strerror(error);
        Close();
    }
    ::freeaddrinfo(found);
    throw runtime::Exception(0, "connect to " + host + ":" + service + ": " + lastError);
}

} // namespace util
