#pragma once

#include "sdk/Http/IHttpTransport.h"

#include <deque>
#include <future>
#include <utility>
#include <vector>

// A transport that sends nothing: it keeps each request and answers it only when the test says so.
class ScriptedTransport final : public Sdk::Http::IHttpTransport {
public:
    std::future<Sdk::Http::HttpResponse> Send(Sdk::Http::HttpRequest request) override {
        requests.push_back(std::move(request));
        _answers.emplace_back();
        return _answers.back().get_future();
    }

    // Answers the oldest request not yet answered.
    void Answer(int status, std::string body = {}) {
        Sdk::Http::HttpResponse response;
        response.outcome = Sdk::Http::HttpOutcome::Answered;
        response.status = status;
        response.body = std::move(body);
        Settle(std::move(response));
    }
    void Fail(Sdk::Http::HttpOutcome outcome, std::string error) {
        Sdk::Http::HttpResponse response;
        response.outcome = outcome;
        response.error = std::move(error);
        Settle(std::move(response));
    }
    size_t Unanswered() const { return _answers.size(); }

    std::vector<Sdk::Http::HttpRequest> requests;

private:
    void Settle(Sdk::Http::HttpResponse response) {
        _answers.front().set_value(std::move(response));
        _answers.pop_front();
    }

    std::deque<std::promise<Sdk::Http::HttpResponse>> _answers;
};
