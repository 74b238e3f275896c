#include "sdk/Http/CurlTransport.h"

#include "sdk/Http/AddressRule.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace Sdk::Http {
namespace {

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

void StartCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse Unanswered(HttpOutcome outcome, std::string error) {
    HttpResponse response;
    response.outcome = outcome;
    response.error = std::move(error);
    return response;
}

size_t KeepAnswer(char* data, size_t size, size_t count, void* answer) {
    auto* body = static_cast<std::string*>(answer);
    const size_t bytes = size * count;
    // Taking less than given makes libcurl end the transfer with a write error.
    if (body->size() + bytes > CurlTransport::MAX_ANSWER_BYTES)
        return 0;
    body->append(data, bytes);
    return bytes;
}

// libcurl reads 0 as "no time-out at all": never pass it on.
long AtLeastOneMillisecond(std::chrono::milliseconds timeout) {
    return static_cast<long>(std::max<std::chrono::milliseconds::rep>(timeout.count(), 1));
}

HeaderList HeadersOf(const HttpRequest& request) {
    curl_slist* list = nullptr;
    for (const auto& [name, value] : request.headers) {
        std::string line = name;
        line += ": ";
        line += value;
        list = curl_slist_append(list, line.c_str());
    }
    // Without this libcurl waits for a "100 Continue" before sending a larger body, a second for servers
    // that never send one.
    list = curl_slist_append(list, "Expect:");
    return HeaderList(list);
}

void Configure(CURL* easy, const HttpRequest& request, curl_slist* headers, std::string* answer,
               char* errorText) {
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // A proxy from the environment must not stand between the game and this machine's own collector.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, AtLeastOneMillisecond(request.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, AtLeastOneMillisecond(request.totalTimeout));
    // Signals are the process's, not this thread's; name look-ups time out without them.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, KeepAnswer);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, answer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    if (!request.body.empty()) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
}

// libcurl's messages name hosts and ports at most, never the path or query where keys travel.
std::string Describe(CURLcode code, const char* errorText) {
    std::string text = curl_easy_strerror(code);
    if (errorText[0] != '\0') {
        text += ": ";
        text += errorText;
    }
    return text;
}

HttpResponse Outcome(CURL* easy, CURLcode code, std::string answer, const char* errorText) {
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        HttpResponse response;
        response.outcome = HttpOutcome::Answered;
        response.status = static_cast<int>(status);
        response.body = std::move(answer);
        return response;
    }
    if (code == CURLE_OPERATION_TIMEDOUT) {
        // Zero until the connection, TLS included, was ready to carry the request.
        curl_off_t readyAfter = 0;
        curl_easy_getinfo(easy, CURLINFO_PRETRANSFER_TIME_T, &readyAfter);
        return Unanswered(readyAfter == 0 ? HttpOutcome::ConnectTimedOut : HttpOutcome::TimedOut,
                          Describe(code, errorText));
    }
    if (code == CURLE_WRITE_ERROR)
        return Unanswered(HttpOutcome::NetworkError, "the answer was larger than the transport takes");
    return Unanswered(HttpOutcome::NetworkError, Describe(code, errorText));
}

// A line break in a header would start a header, or a request, of the sender's choosing; keys that come from
// settings or the environment pass through here.
bool BreaksALine(const Headers& headers) {
    return std::any_of(headers.begin(), headers.end(), [](const auto& header) {
        return (header.first + header.second).find_first_of("\r\n") != std::string::npos;
    });
}

} // namespace

CurlTransport::CurlTransport() {
    // Without libcurl every request is refused with the loader's reason (RefusalOf).
    if (!CurlMissing()) {
        StartCurlOnce();
        _multi = curl_multi_init();
    }
    _worker = std::thread([this] { Work(); });
}

CurlTransport::~CurlTransport() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_multi)
        curl_multi_wakeup(_multi);
    _worker.join();
    if (_multi)
        curl_multi_cleanup(_multi);
}

std::future<HttpResponse> CurlTransport::Send(HttpRequest request) {
    Pending pending{std::move(request), {}};
    std::future<HttpResponse> answer = pending.answer.get_future();
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(pending));
    }
    _wake.notify_one();
    return answer;
}

void CurlTransport::Work() {
    for (;;) {
        Pending next;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping)
                break;
            next = std::move(_queue.front());
            _queue.pop_front();
        }
        next.answer.set_value(Perform(next.request));
    }
    std::lock_guard lock(_mutex);
    for (Pending& left : _queue)
        left.answer.set_value(Unanswered(HttpOutcome::Cancelled, "the transport shut down before sending"));
    _queue.clear();
}

HttpResponse CurlTransport::Perform(const HttpRequest& request) {
    if (auto refusal = RefusalOf(request.url))
        return Unanswered(HttpOutcome::Refused, *refusal);
    if (BreaksALine(request.headers))
        return Unanswered(HttpOutcome::Refused, "a header holds a line break");
    Easy easy(_multi ? curl_easy_init() : nullptr);
    if (!easy)
        return Unanswered(HttpOutcome::NetworkError, "libcurl could not start a transfer");
    HeaderList headers = HeadersOf(request);
    std::string answer;
    char errorText[CURL_ERROR_SIZE] = {};
    Configure(easy.get(), request, headers.get(), &answer, errorText);

    auto* multi = static_cast<CURLM*>(_multi);
    curl_multi_add_handle(multi, easy.get());
    int running = 1;
    bool stopping = false;
    for (;;) {
        curl_multi_perform(multi, &running);
        if (running == 0)
            break;
        {
            std::lock_guard lock(_mutex);
            stopping = _stopping;
        }
        if (stopping)
            break;
        // Woken early by the destructor; libcurl's own time-outs end the wait otherwise.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    CURLcode code = CURLE_OK;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg == CURLMSG_DONE)
            code = message->data.result;
    }
    curl_multi_remove_handle(multi, easy.get());
    if (stopping)
        return Unanswered(HttpOutcome::Cancelled, "the transport shut down while sending");
    return Outcome(easy.get(), code, std::move(answer), errorText);
}

} // namespace Sdk::Http
