#pragma once

#include <map>

#include "core/HttpClient.h"

namespace sw {

// HTTP through the page's fetch. The answer comes on the page's event loop,
// between frames; an answer longer than the request's limit is cut off as it
// streams in.
class BrowserHttpClient : public HttpClient {
 public:
  ~BrowserHttpClient() override;
  void Send(HttpRequest request, Done done) override;

  // Called by the page's script with the answer to request `id`.
  static void Answered(int id, HttpResponse response);
};

}  // namespace sw
