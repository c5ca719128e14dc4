#include "net/funnel/form_poster.h"

#include <curl/curl.h>

#include <mutex>

namespace {

constexpr long PostTimeoutSeconds = 30;

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

class CurlFormPoster final : public FormPoster {
public:
    Engine::Routine Post(std::string url, std::string form, FormPostResult& result) override
    {
        static std::once_flag globalInit;
        std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

        const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
        const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), &curl_easy_cleanup);
        if (!multi || !easy) {
            result.error = "curl could not be set up";
            co_return;
        }
        char errorText[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDS, form.c_str());
        curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
        curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &AppendBody);
        curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &result.body);
        curl_easy_setopt(easy.get(), CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy.get(), CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy.get(), CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT, PostTimeoutSeconds);
        curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy.get(), CURLOPT_PROTOCOLS_STR, "http,https");
        curl_multi_add_handle(multi.get(), easy.get());

        int running = 1;
        while (running > 0) {
            if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
                break;
            }
            if (running > 0) {
                co_await Engine::NextFrame{};
            }
        }
        CURLcode code = CURLE_OK;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
            if (message->msg == CURLMSG_DONE) {
                code = message->data.result;
            }
        }
        long status = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
        curl_multi_remove_handle(multi.get(), easy.get());
        if (code != CURLE_OK) {
            result.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        } else if (status >= 400) {
            result.error = "HTTP " + std::to_string(status);
        } else {
            result.ok = true;
        }
    }
};

} // namespace

std::shared_ptr<FormPoster> MakeCurlFormPoster()
{
    return std::make_shared<CurlFormPoster>();
}
