#pragma once

#include "base/Ref.h"
#include "base/RefPtr.h"

namespace engine {

class PhysicsBody;

// Ties a body to its node. It sits in the node's user-object slot, so the node
// keeps its body alive and, when the node dies, the link's release tells the
// body to let go of it (the core node knows nothing of physics).
class PhysicsNodeLink : public Ref {
public:
    static PhysicsNodeLink* create(PhysicsBody* body);

    PhysicsBody* getBody() const { return body_.get(); }
    // Called when the body leaves the node by other means; the link then stays
    // silent when it is released.
    void forget() { body_.reset(); }

private:
    explicit PhysicsNodeLink(PhysicsBody* body) : body_(body) {}
    ~PhysicsNodeLink() override;

    RefPtr<PhysicsBody> body_;
};

}  // namespace engine
