#pragma once

#include <sys/types.h>
#include <string>

namespace titan::test {

// Makes sure an X display is there for window tests: uses $DISPLAY when set, otherwise starts a
// private Xvfb on a free display number and stops it again on destruction.
class XvfbDisplay {
public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool available() const { return available_; }
    const std::string& why() const { return why_; }  // when not available

private:
    pid_t server_ = -1;
    bool available_ = false;
    std::string why_;
};

}  // namespace titan::test
