#pragma once

#include "engine/base/routine.h"

#include <memory>
#include <string>

/// The outcome of one form post: the response body, or the error text of a network or HTTP failure.
struct FormPostResult {
    bool ok = false;
    std::string body;
    std::string error;
};

/// Posts URL-encoded forms without blocking the frame.
class FormPoster {
public:
    virtual ~FormPoster() = default;

    /// A routine that posts `form` to `url` and fills `result` before it ends; `result` outlives the routine.
    virtual Engine::Routine Post(std::string url, std::string form, FormPostResult& result) = 0;
};

/// The libcurl poster: one multi handle, stepped once a frame; https certificates are verified.
std::shared_ptr<FormPoster> MakeCurlFormPoster();
