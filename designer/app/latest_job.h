// The latest job is the only one that counts: a job runs on a thread of its own, starting another
// stops it first, and whatever a stopped or replaced job would still hand to the owner's thread is
// dropped there. Stopping requests the job's stop token and joins its thread, so a job looks at
// its token often (the searches do at every few thousand bitmap blocks or arrangements) and a stop
// takes milliseconds.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <thread>
#include <utility>

namespace designer {

class LatestJob : public QObject {
 public:
  // What a job sees of its thread: its stop token, and the way to hand calls to the owner's thread.
  class Context {
   public:
    const std::stop_token& Stop() const { return stop_; }
    // Runs `call` on the thread the LatestJob lives on, after the calls posted before it, unless by
    // then the job was stopped or another one started.
    void Post(std::function<void()> call) const;

   private:
    friend class LatestJob;
    Context(LatestJob& owner, std::uint64_t job, std::stop_token stop)
        : owner_(&owner), job_(job), stop_(std::move(stop)) {}
    LatestJob* owner_;
    std::uint64_t job_;
    std::stop_token stop_;
  };

  explicit LatestJob(QObject* parent = nullptr);
  ~LatestJob() override;
  LatestJob(const LatestJob&) = delete;
  LatestJob& operator=(const LatestJob&) = delete;

  // Stops the job running, if any, and runs `work` on a new thread. Once work returns, `finished`
  // runs on the owner's thread, after everything the job posted, unless the job was stopped or
  // replaced; from then on it no longer counts as running.
  void Start(std::function<void(const Context&)> work, std::function<void()> finished = {});
  // Requests the running job's stop and waits for its thread to end; nothing it posted runs after.
  void Stop();
  // Started and neither finished nor stopped.
  bool Running() const { return running_; }

 private:
  std::uint64_t latest_ = 0;  // the number of the latest job; read and written on the owner's thread only
  bool running_ = false;
  std::jthread thread_;
};

}  // namespace designer
