# Shared steps for running built programs as the unprivileged user nobody
# (uid 65534; setpriv needs no account), the way a user without write rights
# in the program's folder runs them. Tests run as root, for whom every folder
# is writable. Source this file; it uses set -euo pipefail from its caller.

nobody_uid=65534

# share_with_nobody <folder>: lets nobody reach the folder and read what is in
# it, and copies the sanitizers' suppressions file named in LSAN_OPTIONS there
# (the source folder may lie where nobody cannot read it).
share_with_nobody() {
    chmod 755 "$1"
    if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]*) ]]; then
        local supp=${BASH_REMATCH[1]}
        if [[ "$supp" != "$1/lsan.supp" ]]; then
            cp "$supp" "$1/lsan.supp"
            chmod 644 "$1/lsan.supp"
            export LSAN_OPTIONS=${LSAN_OPTIONS/"$supp"/"$1/lsan.supp"}
        fi
    fi
}

# The command prefix that runs a command as nobody, with the environment as
# it stands; exec it to keep the process id.
as_nobody=(setpriv --reuid="$nobody_uid" --regid="$nobody_uid" --clear-groups --)
