#pragma once

#include "korvan_framework_export.h"

#include <cstdint>
#include <string>

namespace nova
{
// One target as the user named it.
struct ServerInfo
{
    std::string option; // the connection's option name: "bmc", "pmx", "esxi", "cmm", "smm", or "local" for in-band
    std::string user;
    std::string password;
    std::string host;        // name or address; IPv6 without brackets
    std::uint32_t port = 0;  // 0: the scheme's own
    std::string scheme;      // "https" or "http"; empty: "https"
    std::string fingerprint; // SHA-256 of the one certificate to trust, lower-case hex; empty: none is set
    bool oldTls = false;     // TLS 1.0 and 1.1 will do
};

// The target's connection URL, scheme://user:password@host:port with what is known; IPv6 hosts in brackets. User and
// password stand as they are, without percent-encoding. The text holds the password: it goes into no log or report.
KORVAN_FRAMEWORK_EXPORT std::string make_url(const ServerInfo& server);
} // namespace nova
