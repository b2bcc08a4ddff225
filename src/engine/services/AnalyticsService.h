#pragma once

#include <string_view>

namespace titan {

// Where analytics events go: one JSON object per call, already serialised.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void Write(std::string_view jsonLine) = 0;
};

}  // namespace titan
