/*
 * Packs one listener call into a value, so that it can be made now and delivered in a later frame.
 * The factories fill only the fields their kind uses and leave the rest at their defaults;
 * deliverTo later turns the value back into one virtual call on the listener.
 */
#include "plugins/AdsCallback.h"

#include "plugins/AdsListener.h"

namespace engine {

AdsCallback AdsCallback::of(Kind kind, const std::string& unit) {
    AdsCallback c;
    c.kind = kind;
    c.unit = unit;
    return c;
}

AdsCallback AdsCallback::failure(Kind kind, const std::string& unit, const std::string& reason) {
    AdsCallback c = of(kind, unit);
    c.reason = reason;
    return c;
}

AdsCallback AdsCallback::reward(const std::string& unit, double amount) {
    AdsCallback c = of(Kind::Reward, unit);
    c.amount = amount;
    return c;
}

// Fields that the kind does not use are not passed on. The switch has no default: a new Kind
// without a case here would reach no listener.
void AdsCallback::deliverTo(AdsListener& listener) const {
    switch (kind) {
        case Kind::Received: listener.onAdsReceived(unit); break;
        case Kind::FailedToReceive: listener.onAdsFailedToReceive(unit, reason); break;
        case Kind::WillPresent: listener.onAdsWillPresent(unit); break;
        case Kind::DidPresent: listener.onAdsDidPresent(unit); break;
        case Kind::DidDismiss: listener.onAdsDidDismiss(unit); break;
        case Kind::WillDismiss: listener.onAdsWillDismiss(unit); break;
        case Kind::WillLeaveApp: listener.onAdsWillLeaveApp(unit); break;
        case Kind::Reward: listener.onAdsReward(unit, rewardName, currency, amount); break;
        case Kind::FailedToPresent: listener.onAdsFailedToPresent(unit, reason); break;
    }
}

}  // namespace engine
