#include "util/Socket.h"

#include "runtime/Exception.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

// A one-connection server on 127.0.0.1: it reads what the client sends until
// the client's empty line (when asked to), answers with the reply, and closes
// unless it should stay silent until stopped.
class LocalServer {
public:
    LocalServer(std::string reply, bool readRequest, bool silent)
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, reply, readRequest, silent] {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            if (readRequest) {
                char c;
                while (received_.size() < 4 || received_.compare(received_.size() - 4, 4, "\r\n\r\n") != 0) {
                    if (::recv(client, &c, 1, 0) != 1) break;
                    received_ += c;
                }
            }
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            while (silent && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ::close(client);
        });
    }
    ~LocalServer()
    {
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }
    int port() const { return port_; }
    // Valid after the client has closed.
    std::string received()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return received_;
    }

private:
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::string received_;
    std::thread thread_;
};

TEST(Socket, LinesKeepTheirTerminatorsAndTheEndIsEmpty)
{
    LocalServer server("HTTP/1.0 200 OK\r\n\r\nbody line\nlast", false, false);
    util::SocketClient client("127.0.0.1", server.port());
    EXPECT_EQ(client.ReceiveLine(), "HTTP/1.0 200 OK\r\n");
    EXPECT_EQ(client.ReceiveLine(), "\r\n");
    EXPECT_EQ(client.ReceiveLine(), "body line\n");
    EXPECT_EQ(client.ReceiveLine(), "last");
    EXPECT_EQ(client.ReceiveLine(), "");
    EXPECT_EQ(client.ReceiveLine(), "");
}

TEST(Socket, SentLinesEndInCarriageReturnAndLineFeed)
{
    LocalServer server("", true, false);
    {
        util::SocketClient client("localhost", server.port());
        client.SendLine("GET /updates.info HTTP/1.0");
        client.SendLine("");
        EXPECT_EQ(client.ReceiveLine(), "");
        client.Close();
    }
    EXPECT_EQ(server.received(), "GET /updates.info HTTP/1.0\r\n\r\n");
}

TEST(Socket, FailuresThrowWithTheirReason)
{
    int port = 0;
    {
        LocalServer unused("", false, false); // a port that was free a moment ago
        port = unused.port();
        util::SocketClient once("127.0.0.1", port);
    }
    try {
        util::SocketClient client("127.0.0.1", port);
        FAIL() << "connected to a closed port";
    } catch (const runtime::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("connect to 127.0.0.1:"), std::string::npos) << e.what();
    }
    EXPECT_THROW(util::SocketClient("no-such-host.invalid", 80), runtime::Exception);
}

TEST(Socket, ASilentPeerEndsAtTheReadLimitOrWhenCancelled)
{
    LocalServer server("", false, true);
    util::SocketLimits limits;
    limits.readMilliseconds = 200;
    util::SocketClient client("127.0.0.1", server.port(), limits);
    auto start = std::chrono::steady_clock::now();
    try {
        client.ReceiveLine();
        FAIL() << "a silent peer answered";
    } catch (const runtime::Exception& e) {
        EXPECT_STREQ(e.what(), "receive: timed out");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

    LocalServer second("", false, true);
    std::atomic<bool> cancel{false};
    limits.readMilliseconds = 60000;
    limits.cancel = &cancel;
    util::SocketClient waiting("127.0.0.1", second.port(), limits);
    std::thread stopper([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cancel = true;
    });
    start = std::chrono::steady_clock::now();
    EXPECT_THROW(waiting.ReceiveLine(), runtime::Exception);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    stopper.join();
}

} // namespace
