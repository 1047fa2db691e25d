#include "app/latest_job.h"

#include <QMetaObject>
#include <utility>

namespace designer {

void LatestJob::Context::Post(std::function<void()> call) const {
  QMetaObject::invokeMethod(
      owner_,
      [owner = owner_, job = job_, call = std::move(call)] {
        if (job == owner->latest_) call();
      },
      Qt::QueuedConnection);
}

LatestJob::LatestJob(QObject* parent) : QObject(parent) {}

// Joined before the object goes, and with it the calls still posted to it.
LatestJob::~LatestJob() { Stop(); }

void LatestJob::Start(std::function<void(const Context&)> work, std::function<void()> finished) {
  Stop();
  const std::uint64_t job = latest_;
  running_ = true;
  thread_ = std::jthread([this, job, work = std::move(work), finished = std::move(finished)](std::stop_token stop) {
    const Context context(*this, job, std::move(stop));
    work(context);
    context.Post([this, finished] {
      running_ = false;
      if (finished) finished();
    });
  });
}

void LatestJob::Stop() {
  ++latest_;
  running_ = false;
  thread_ = {};  // requests the stop and joins
}

}  // namespace designer
