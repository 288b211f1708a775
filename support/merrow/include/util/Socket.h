#pragma once

#include <atomic>
#include <string>

namespace util {

// Limits of a line-oriented TCP exchange, so that a silent or unreachable
// peer never holds its caller for long. A set cancel flag ends a wait within
// a few hundredths of a second (another thread sets it to stop the exchange).
struct SocketLimits {
    int connectMilliseconds = 5000;
    int readMilliseconds = 10000;
    const std::atomic<bool>* cancel = nullptr;
};

// A connected TCP stream read and written in lines. Lines are sent with
// "\r\n", as the Internet's text protocols expect. Every failure (and a
// time limit or cancellation) throws runtime::Exception with the reason.
class Socket {
public:
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    virtual ~Socket();

    // Sends the text followed by "\r\n".
    void SendLine(const std::string& line);
    // The next line with its terminator ("\n", kept as received); a last
    // line without one as it stands; the empty text once the peer has closed
    // and everything was read.
    std::string ReceiveLine();
    void Close();

protected:
    explicit Socket(SocketLimits limits) : limits_(limits) {}
    // Waits until the descriptor is ready for events (poll's), within
    // milliseconds; throws on the limit or cancellation.
    void waitFor(short events, int milliseconds, const char* what);

    int fd_ = -1;
    SocketLimits limits_;

private:
    std::string buffer_;
    bool closedByPeer_ = false;
};

// A client connected to host:port (a name or a numeric address).
class SocketClient : public Socket {
public:
    SocketClient(const std::string& host, int port, SocketLimits limits = SocketLimits());
};

} // namespace util
