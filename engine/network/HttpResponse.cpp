/*
 * Holds a reference to the request for the response's whole life.
 */
#include "network/HttpResponse.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) { request_->retain(); }

HttpResponse::~HttpResponse() { request_->release(); }

}  // namespace engine
