// Runs a program with a terminal of its own to write to: "{pty}" among its
// arguments stands for the terminal's name. What the program writes there is
// appended to a log file at once, line by line as it comes (a program that
// writes a file through a buffer flushes each line to a terminal). Ends the
// program when asked to end (SIGTERM, SIGINT) and returns its exit status.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {
volatile sig_atomic_t g_stop = 0;
void onStop(int)
{
    g_stop = 1;
}

void copyAll(int from, int to)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(from, buffer, sizeof buffer);
        if (n <= 0)
            return;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = write(to, buffer + done, static_cast<size_t>(n - done));
            if (w <= 0)
                return;
            done += w;
        }
    }
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <log file> <program> [arguments, {pty} for the terminal]\n", argv[0]);
        return 2;
    }
    const int log = open(argv[1], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (log < 0 || master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("pty_log");
        return 2;
    }
    const std::string slaveName = ptsname(master);
    // Held open here, so that the terminal stays readable while the program
    // has not opened it yet or has closed it.
    const int slave = open(slaveName.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios raw{};
    if (slave < 0 || tcgetattr(slave, &raw) != 0) {
        std::perror("pty_log");
        return 2;
    }
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

    std::vector<std::string> words;
    for (int i = 2; i < argc; ++i) {
        std::string word = argv[i];
        for (size_t at; (at = word.find("{pty}")) != std::string::npos;)
            word.replace(at, 5, slaveName);
        words.push_back(word);
    }
    struct sigaction action {};
    action.sa_handler = onStop;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    const pid_t child = fork();
    if (child == 0) {
        std::vector<char *> args;
        for (std::string &word : words)
            args.push_back(word.data());
        args.push_back(nullptr);
        execvp(args[0], args.data());
        std::perror(args[0]);
        _exit(127);
    }
    int status = 0;
    bool ended = false;
    bool asked = false;
    int graceTicks = 0;
    while (!ended) {
        pollfd fd{master, POLLIN, 0};
        poll(&fd, 1, 100);
        copyAll(master, log);
        ended = waitpid(child, &status, WNOHANG) == child;
        if (g_stop && !ended) {
            if (!asked) {
                kill(child, SIGTERM);
                asked = true;
            } else if (++graceTicks == 50) { // 5 s
                kill(child, SIGKILL);
            }
        }
    }
    copyAll(master, log);
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}
