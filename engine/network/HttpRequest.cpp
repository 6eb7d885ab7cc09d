/*
 * Creates a request and puts it in the autorelease pool before returning it.
 */
#include "network/HttpRequest.h"

namespace engine {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest;
    request->autorelease();
    return request;
}

}  // namespace engine
