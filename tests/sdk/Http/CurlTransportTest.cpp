/*
 * Drives the transport against real sockets on this machine and checks the outcome each request
 * ends in. Send queues a request and hands back a future; the tests read the answer with get(), or
 * hold the server's reply to see what is still pending. LoopbackServer runs on its own thread and
 * lets a test decide when /hold answers, which makes order, time-outs and cancelling observable
 * without guessing at delays. Failures are staged with a closed port, a full accept queue, an
 * oversized answer and a self-signed certificate.
 */
#include "sdk/Http/CurlTransport.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

using Sdk::Http::CurlTransport;
using Sdk::Http::HttpOutcome;
using Sdk::Http::HttpRequest;
using Sdk::Http::HttpResponse;
using namespace std::chrono_literals;

namespace {

bool IsReady(const std::future<HttpResponse>& answer) {
    return answer.wait_for(0s) == std::future_status::ready;
}

// A loopback server whose /hold answers only once released, or after a long safety wait that no passing test
// reaches: a transport that blocked its caller then shows as an early answer, not as a hung suite.
class LoopbackServer {
public:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : _server(std::move(server)) {
        _server->Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Seen-Token", request.get_header_value("X-Token"));
            response.set_content(request.body, "application/octet-stream");
        });
        _server->Get("/large", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(CurlTransport::MAX_ANSWER_BYTES + 1, 'x'), "text/plain");
        });
        _server->Get("/hold", [this](const httplib::Request&, httplib::Response& response) {
            // The wait gives the mutex up, so Release and further /hold requests can get in. One
            // condition variable carries both news, a request held and the release, hence
            // notify_all and a predicate on each wait.
            std::unique_lock lock(_mutex);
            ++_held;
            _changed.notify_all();
            _changed.wait_for(lock, 20s, [this] { return _released; });
            response.set_content("released", "text/plain");
        });
        // Binding before the thread starts makes the port known by the time Url is called.
        _port = _server->bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server->listen_after_bind(); });
    }
    ~LoopbackServer() {
        // A handler still waiting in /hold would keep the join below waiting for up to 20 s, so it
        // is let go first.
        Release();
        _server->stop();
        _thread.join();
    }

    std::string Url(const char* path, const char* scheme = "http") const {
        std::string url = scheme;
        url += "://127.0.0.1:";
        url += std::to_string(_port);
        url += path;
        return url;
    }
    // Counts arrivals since the start, not requests held now. After 20 s it returns even when the
    // count was not reached.
    void WaitUntilHeld(int requests) {
        std::unique_lock lock(_mutex);
        _changed.wait_for(lock, 20s, [&] { return _held >= requests; });
    }
    void Release() {
        // Nothing sets the flag back, so later /hold requests answer at once.
        std::lock_guard lock(_mutex);
        _released = true;
        _changed.notify_all();
    }

private:
    std::unique_ptr<httplib::Server> _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _changed;
    int _held = 0;
    bool _released = false;
};

HttpRequest Request(std::string url, std::chrono::milliseconds total = 10s) {
    HttpRequest request;
    request.url = std::move(url);
    request.totalTimeout = total;
    return request;
}

// A loopback port nothing listens on.
int ClosedPort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // sin_port stays zero, which asks the system for a free port; getsockname then tells which one
    // it gave.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

} // namespace

TEST(CurlTransportTest, PostsTheBodyAndHeadersAsGivenAndHandsBackTheAnswer) {
    LoopbackServer server;
    CurlTransport transport;
    HttpRequest request = Request(server.Url("/echo"));
    request.headers = {{"X-Token", "t-1"}, {"Content-Type", "application/octet-stream"}};
    // The length is needed: without it the string would end at the zero byte and hold 2 bytes
    // instead of 7.
    request.body = std::string("gz\0ip\x1f\x8b", 7);

    const HttpResponse response = transport.Send(request).get();

    EXPECT_EQ(response.outcome, HttpOutcome::Answered) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, request.body) << "binary bodies keep their zero bytes";
}

TEST(CurlTransportTest, ConcurrentSendReturnsAtOnceAndRequestsGoOneAtATimeInOrder) {
    LoopbackServer server;
    CurlTransport transport;

    std::future<HttpResponse> held = transport.Send(Request(server.Url("/hold")));
    HttpRequest echo = Request(server.Url("/echo"));
    echo.body = "second";
    // /echo never waits, so only the queue behind /hold can keep this one pending.
    std::future<HttpResponse> queued = transport.Send(echo);
    server.WaitUntilHeld(1);

    EXPECT_FALSE(IsReady(held)) << "the server has not answered, yet the caller is back";
    EXPECT_FALSE(IsReady(queued)) << "the second waits for the first";
    server.Release();
    EXPECT_EQ(held.get().body, "released");
    EXPECT_EQ(queued.get().body, "second");
}

TEST(CurlTransportTest, AServerThatNeverAnswersEndsInTheTotalTimeOut) {
    LoopbackServer server;
    CurlTransport transport;

    // Zero would mean "wait for ever" to libcurl: the transport never passes it on.
    for (const auto total : {100ms, 0ms}) {
        // /hold stays shut for 20 s, so a transport that waited without limit on 0 ms would come
        // back with an answer instead of TimedOut.
        const HttpResponse response = transport.Send(Request(server.Url("/hold"), total)).get();
        EXPECT_EQ(response.outcome, HttpOutcome::TimedOut) << total.count() << " ms: " << response.error;
        EXPECT_EQ(response.status, 0);
    }
}

// A listening socket whose accept queue is full drops further connection attempts unanswered, as a host that
// does not answer does.
TEST(CurlTransportTest, AConnectionThatIsNeverAcceptedEndsInTheConnectTimeOut) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    // Linux still queues one connection with a backlog of 0, so three fillers are more than
    // enough. They are non-blocking because a connect that gets no reply would otherwise stall the
    // test here.
    std::vector<int> fillers;
    for (int i = 0; i < 3; ++i) {
        fillers.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        ::connect(fillers.back(), reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    CurlTransport transport;
    HttpRequest request = Request("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
    request.connectTimeout = 150ms;

    const HttpResponse response = transport.Send(request).get();

    EXPECT_EQ(response.outcome, HttpOutcome::ConnectTimedOut) << response.error;
    for (const int filler : fillers)
        ::close(filler);
    ::close(listener);
}

TEST(CurlTransportTest, UnsentAndUnansweredRequestsSayWhy) {
    LoopbackServer server;
    CurlTransport transport;
    struct Case {
        std::string url;
        HttpOutcome outcome;
    };
    // The first is plain http to a host that is not loopback, the second a scheme other than http
    // or https; the other two pass that rule and fail on the network side, by a refused connection
    // and by an answer over the size limit.
    const Case cases[] = {
        {"http://192.0.2.1/mp/collect?api_secret=not-for-logs", HttpOutcome::Refused},
        {"ftp://127.0.0.1/", HttpOutcome::Refused},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", HttpOutcome::NetworkError},
        {server.Url("/large"), HttpOutcome::NetworkError},
    };
    for (const Case& test : cases) {
        const HttpResponse response = transport.Send(Request(test.url)).get();
        EXPECT_EQ(response.outcome, test.outcome) << test.url << ": " << response.error;
        EXPECT_FALSE(response.error.empty()) << test.url;
        EXPECT_EQ(response.error.find("not-for-logs"), std::string::npos) << "errors never carry the address";
    }
}

TEST(CurlTransportTest, GoingAwayCancelsTheRequestInFlightAndTheQueuedOnesWithoutWaiting) {
    LoopbackServer server;
    auto transport = std::make_unique<CurlTransport>();
    // 30 s is longer than /hold's own 20 s wait, so neither time-out can end these requests before
    // the cancel.
    std::future<HttpResponse> inFlight = transport->Send(Request(server.Url("/hold"), 30s));
    std::future<HttpResponse> queued = transport->Send(Request(server.Url("/hold"), 30s));
    // Makes sure the first request has reached the server, so one is in flight and one is queued
    // when the transport goes.
    server.WaitUntilHeld(1);

    transport.reset();

    EXPECT_EQ(inFlight.get().outcome, HttpOutcome::Cancelled);
    EXPECT_EQ(queued.get().outcome, HttpOutcome::Cancelled);
}

namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};

// A certificate for 127.0.0.1 that is right in every way but one: no authority the system trusts signed it.
std::pair<std::unique_ptr<X509, CertificateDeleter>, std::unique_ptr<EVP_PKEY, KeyDeleter>> SelfSigned() {
    std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, CertificateDeleter> certificate(X509_new());
    // The field counts from zero, so 2 means version 3, the one that may carry extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    // An address is matched against the IP entries of this extension; without it the check could
    // fail on the name rather than the missing trust.
    X509_EXTENSION* alternative =
        X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, const_cast<char*>("IP:127.0.0.1"));
    // Adds a copy, so the extension made here still has to be freed.
    X509_add_ext(certificate.get(), alternative, -1);
    X509_EXTENSION_free(alternative);
    // Signing comes last because the signature covers every field set above.
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    return {std::move(certificate), std::move(key)};
}

} // namespace

TEST(CurlTransportTest, ACertificateNoTrustedAuthoritySignedIsRefused) {
    auto [certificate, key] = SelfSigned();
    LoopbackServer server(std::make_unique<httplib::SSLServer>(certificate.get(), key.get()));
    CurlTransport transport;
    HttpRequest request = Request(server.Url("/echo", "https"));
    request.body = "never read";

    const HttpResponse response = transport.Send(request).get();

    EXPECT_EQ(response.outcome, HttpOutcome::NetworkError);
    // NetworkError also stands for a refused connection, so the text has to show that the
    // certificate was the cause.
    EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
}
