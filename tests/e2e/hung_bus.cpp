// hung_bus <socket path>: a session bus that has stopped answering, as a
// daemon that hangs or was stopped: it takes every connection on the unix
// socket and never reads from it or writes to it. Says "ready" once it listens.
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <socket path>\n", argv[0]);
        return 2;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::strlen(argv[1]) >= sizeof address.sun_path) {
        std::fprintf(stderr, "hung_bus: path too long\n");
        return 2;
    }
    std::strcpy(address.sun_path, argv[1]);
    unlink(argv[1]);
    const int server = socket(AF_UNIX, SOCK_STREAM, 0);
    if (server < 0 || bind(server, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        listen(server, 64) != 0) {
        std::perror("hung_bus");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    std::vector<int> taken; // held open, never served
    for (;;) {
        const int client = accept(server, nullptr, nullptr);
        if (client >= 0)
            taken.push_back(client);
    }
}
