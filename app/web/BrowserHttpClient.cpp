/*
 * Sends HTTP requests through the browser's fetch and hands each answer to the callback given with
 * it. Send files the callback under a new id in a shared map and starts the script, which returns
 * at once. When the answer, an error or the timeout arrives, the script calls sw_http_done with
 * that id, and Answered takes the callback out of the map and runs it.
 */
#include "BrowserHttpClient.h"

#include <emscripten/emscripten.h>

#include "core/JsonWriter.h"

// Strings cross as pointer and byte length. The answer is handed back
// through sw_http_done, with its texts in memory the script frees after.
// clang-format off
EM_JS(void, sw_http_send, (int id, const char* method, const char* url, const char* headers, const char* body,
                           int bodyLength, double timeoutMs, double maxBytes), {
  const put = (s) => {
    const n = lengthBytesUTF8(s) + 1;
    const p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
  };
  const done = (status, text, etag, error, tooLarge) => {
    const tp = put(text), ep = put(etag), xp = put(error);
    _sw_http_done(id, status, tp, lengthBytesUTF8(text), ep, xp, tooLarge ? 1 : 0);
    _free(tp);
    _free(ep);
    _free(xp);
  };
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), timeoutMs);
  const m = UTF8ToString(method);
  const init = {method: m, headers: JSON.parse(UTF8ToString(headers)), cache: 'no-store', signal: controller.signal};
  if (m !== 'GET') init.body = UTF8ToString(body, bodyLength);
  (async () => {
    try {
      // fetch fails on network errors and aborts, not on HTTP errors: a 404 comes through as an
      // ordinary answer with its status.
      const response = await fetch(UTF8ToString(url), init);
      const reader = response.body ? response.body.getReader() : null;
      const chunks = [];
      let size = 0;
      while (reader) {
        const {done: end, value} = await reader.read();
        if (end) break;
        size += value.length;
        // The limit is tested as data arrives, so an oversized answer is cut off early. Exactly
        // maxBytes is still accepted.
        if (size > maxBytes) {
          controller.abort();
          return done(0, "", "", 'the answer is larger than ' + maxBytes + ' bytes', true);
        }
        chunks.push(value);
      }
      // The chunks are joined before decoding, because a chunk may end in the middle of a
      // multi-byte character.
      const all = new Uint8Array(size);
      let at = 0;
      for (const c of chunks) {
        all.set(c, at);
        at += c.length;
      }
      done(response.status, new TextDecoder().decode(all), response.headers.get('ETag') || "", "", false);
    } catch (e) {
      // Status 0 marks a request without a usable answer. An aborted signal here means the timer
      // fired, since the size limit returns before reaching this point.
      done(0, "", "", controller.signal.aborted ? 'no answer in time' : String(e && e.message || e), false);
    } finally {
      clearTimeout(timer);
    }
  })();
});
// clang-format on

namespace sw {
namespace {

std::map<int, HttpClient::Done>& Waiting() {
  static std::map<int, HttpClient::Done> waiting;
  return waiting;
}

}  // namespace

BrowserHttpClient::~BrowserHttpClient() {
  // Fetches under way are not stopped; their late answers find no entry and are dropped.
  Waiting().clear();
}

void BrowserHttpClient::Send(HttpRequest request, Done done) {
  static int next = 0;
  const int id = ++next;
  // Filed before the script starts, under an id not used before, so a late answer cannot reach
  // another request's callback.
  Waiting()[id] = std::move(done);
  JsonValue headers = JsonValue::Object{};
  for (const auto& [name, value] : request.headers) headers[name] = value;
  const std::string headerText = WriteJson(headers);
  // The script reads all these strings before its first await, so the pointers need to last only
  // for this call.
  sw_http_send(id, request.method.c_str(), request.url.c_str(), headerText.c_str(), request.body.data(),
               static_cast<int>(request.body.size()), request.timeoutSeconds * 1000,
               static_cast<double>(request.maxResponseBytes));
}

void BrowserHttpClient::Answered(int id, HttpResponse response) {
  auto it = Waiting().find(id);
  if (it == Waiting().end()) return;  // the client is gone
  Done done = std::move(it->second);
  // Erased before the call, so the callback may send another request or destroy the client without
  // disturbing this entry.
  Waiting().erase(it);
  done(std::move(response));
}

}  // namespace sw

extern "C" EMSCRIPTEN_KEEPALIVE void sw_http_done(int id, int status, const char* body, int bodyLength,
                                                  const char* etag, const char* error, int tooLarge) {
  sw::HttpResponse r;
  r.status = status;
  // Copied by length, so zero bytes in the body survive. The copies are needed because the script
  // frees its memory when this returns.
  r.body.assign(body, static_cast<size_t>(bodyLength));
  r.etag = etag;
  r.error = error;
  r.tooLarge = tooLarge != 0;
  sw::BrowserHttpClient::Answered(id, std::move(r));
}
