/*
 * Runs a piece of work in a forked child under an ordinary user's rights, so that the caller keeps
 * its own identity, umask and limits.
 */
#include "tests/support/unprivilegedchild.h"

#include <csignal>

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/forkedchild.h"

namespace {

bool TakeOn(const TUnprivilegedUser& user) {
    if (::geteuid() != 0) {
        // Without root there is no switching, so this succeeds only when the process already is
        // that user.
        return ::geteuid() == user.uid;
    }
    // Groups change first and the user last: once the user ID is no longer root's, the process may
    // not change its groups.
    return ::setgroups(1, &user.gid) == 0 && ::setresgid(user.gid, user.gid, user.gid) == 0 &&
           ::setresuid(user.uid, user.uid, user.uid) == 0 && ::geteuid() == user.uid;
}

}  // namespace

std::optional<TUnprivilegedUser> UnprivilegedUser() {
    if (::geteuid() != 0) {
        return TUnprivilegedUser{::geteuid(), ::getegid()};
    }
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody || nobody->pw_uid == 0) {
        return std::nullopt;
    }
    return TUnprivilegedUser{nobody->pw_uid, nobody->pw_gid};
}

int RunAs(const TUnprivilegedUser& user, const std::function<int()>& work, std::optional<rlim_t> limitBytes) {
    return RunForked([&] {
        if (!TakeOn(user)) {
            return kCannotTakeOnUser;
        }
        ::umask(022);
        if (limitBytes) {
            // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error
            // that work can handle.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{*limitBytes, *limitBytes};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        return work();
    });
}
