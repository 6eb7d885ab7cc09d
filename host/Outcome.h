#pragma once

#include <string>

namespace engine {

// How one scenario command went: fine, a failed expectation (exit status 1),
// or a command that could not be carried out (exit status 2).
struct Outcome {
    enum class Status { Ok, Failed, Error };
    Status status = Status::Ok;
    std::string message;

    static Outcome ok() { return {}; }
    static Outcome failed(std::string message) { return {Status::Failed, std::move(message)}; }
    static Outcome error(std::string message) { return {Status::Error, std::move(message)}; }
    bool isOk() const { return status == Status::Ok; }
};

}  // namespace engine
