#pragma once
// A python3 HTTP server on a free loopback port, started by a test and
// stopped (killed and reaped) when it goes out of scope.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LocalHttpServer {
 public:
  // `python3 -m http.server` serving folder.
  static LocalHttpServer Folder(const std::string& folder) {
    LocalHttpServer s;
    s.Start({"python3", "-m", "http.server", "--bind", "127.0.0.1", std::to_string(s.port_), "--directory",
             folder});
    return s;
  }
  // tests/data/http/misbehaving_server.py in the given mode ("stall", "truncate").
  static LocalHttpServer Misbehaving(const std::string& mode) {
    LocalHttpServer s;
    s.Start({"python3", std::string(FENNRICK_TEST_DATA_DIR) + "/http/misbehaving_server.py",
             std::to_string(s.port_), mode});
    return s;
  }

  LocalHttpServer(LocalHttpServer&& o) noexcept : port_(o.port_), pid_(o.pid_), ready_(o.ready_) {
    o.pid_ = -1;
  }
  LocalHttpServer& operator=(LocalHttpServer&&) = delete;
  ~LocalHttpServer() { Stop(); }

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  bool ready() const { return ready_; }
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  LocalHttpServer() : port_(FreePort()) {}

  static int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
      port = ntohs(addr.sin_port);
    close(fd);
    return port;
  }

  static bool Accepts(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
  }

  void Start(const std::vector<std::string>& args) {
    if (port_ == 0) return;
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      // Its request log would only clutter the test output. Only
      // async-signal-safe calls between fork and exec: the test may have threads.
      const int devNull = open("/dev/null", O_WRONLY);
      if (devNull < 0 || dup2(devNull, STDOUT_FILENO) < 0 || dup2(devNull, STDERR_FILENO) < 0) _exit(127);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    // Up to ten seconds for python to start listening.
    for (int i = 0; i < 200 && pid_ > 0; ++i) {
      if (Accepts(port_)) {
        ready_ = true;
        return;
      }
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  int port_ = 0;
  pid_t pid_ = -1;
  bool ready_ = false;
};

}  // namespace testsupport
