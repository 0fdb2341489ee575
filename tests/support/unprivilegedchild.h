#pragma once

#include <functional>
#include <optional>

#include <sys/resource.h>
#include <sys/types.h>

// The user that permission tests run their saves as: nobody (with only nobody's group) when
// the tests run as root, which passes every permission check, or the user running them
// otherwise. Nothing when the tests run as root and there is no user nobody.
struct TUnprivilegedUser {
    uid_t uid;
    gid_t gid;
};
std::optional<TUnprivilegedUser> UnprivilegedUser();

// The exit code of RunAs's child when it could not take on the user.
inline constexpr int kCannotTakeOnUser = 250;

// Runs work in a forked child as user (with umask 022, and with a file size limit of limitBytes
// when it is given, SIGXFSZ ignored so that writes past it fail) and answers the child's exit
// code, work's answer (0 to 249); -1 when the child did not exit normally.
int RunAs(const TUnprivilegedUser& user, const std::function<int()>& work,
          std::optional<rlim_t> limitBytes = std::nullopt);
