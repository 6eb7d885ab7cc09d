/*
 * Limits stored or downloaded numbers to the range from 0 to a bound before the game uses them.
 * Reading and raising a count both go through the same conversion.
 */
#include "services/StoredCount.h"

#include "base/NumberCast.h"
#include "platform/UserDefault.h"

using namespace engine;

int StoredCount::of(const Value& value, int bound) {
    // A double may say more than a long long holds: convert it whole.
    if (value.getType() == Value::Type::Double) return boundedCount(value.asDouble(), bound);
    return boundedCount(value.asInt64(), bound);
}

int StoredCount::read(const std::string& key, int bound) {
    return of(UserDefault::getInstance()->getValueForKey(key), bound);
}

int StoredCount::increment(const std::string& key, int bound) {
    // With a bound of 10, a stored 10 stays 10, and a stored -4 reads as 0 and becomes 1.
    const int count = saturatingIncrement(read(key, bound), bound);
    UserDefault::getInstance()->setIntegerForKey(key, count);
    return count;
}
