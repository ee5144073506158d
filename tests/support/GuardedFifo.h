// For tests of names that turn out to be a FIFO: while it lives, a FIFO at the path and a guard
// that lets go a reader or writer left waiting on it (an open, a read or a write that waits for
// the other end, the fault these tests look for). After the grace time the guard opens the
// FIFO for writing, which only succeeds while someone holds it for reading, and for reading,
// where a read that would wait shows someone holding it for writing; it closes it at once.
// The one waiting gets the end of the file (or a broken pipe) and the test goes on to fail,
// instead of hanging.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class CGuardedFifo {
public:
    explicit CGuardedFifo(std::string path, std::chrono::milliseconds grace = std::chrono::seconds(10))
        : m_path(std::move(path))
    {
        unlink(m_path.c_str());
        m_made = mkfifo(m_path.c_str(), 0600) == 0;
        m_guard = std::thread([this, grace] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_stop.wait_for(lock, grace, [this] { return m_stopped; }))
                return;
            while (!m_stop.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_stopped; })) {
                const int writer = open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (writer >= 0) {
                    m_waited = true;
                    close(writer);
                }
                const int reader = open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                char byte;
                if (reader >= 0 && read(reader, &byte, 1) != 0)
                    m_waited = true;
                if (reader >= 0)
                    close(reader);
            }
        });
    }
    ~CGuardedFifo()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopped = true;
        }
        m_stop.notify_all();
        m_guard.join();
        unlink(m_path.c_str());
    }
    CGuardedFifo(const CGuardedFifo&) = delete;
    CGuardedFifo& operator=(const CGuardedFifo&) = delete;

    bool IsMade() const { return m_made; }
    const char* GetPath() const { return m_path.c_str(); }
    // Whether a reader was left waiting on the FIFO and had to be let go.
    bool ReaderWaited() const { return m_waited; }

private:
    std::string m_path;
    bool m_made = false;
    std::atomic<bool> m_waited{false};
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopped = false;
    std::thread m_guard;
};
