#pragma once
// Readable names for the cases of parameterised tests.
#include <cctype>
#include <string>

namespace naming {

// A test name from a description: letters and digits kept, anything else joins words.
inline std::string fromText(const char *text)
{
    std::string name;
    bool upper = true;
    for (const char *c = text; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += upper ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

// For INSTANTIATE_TEST_SUITE_P: names each case by its `what` member.
struct ByWhat
{
    template <typename Info> std::string operator()(const Info &info) const { return fromText(info.param.what); }
};

} // namespace naming
