#include "engine/TextureDecoder.h"

#include "engine/FileUtils.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <cstdint>

#include "engine/ImageCodec.h"
#include "engine/Texture.h"

namespace engine {

namespace {

struct Job {
    Texture* texture;
    std::vector<unsigned char> bytes;
    RgbaImage image;
    bool ok = false;
    bool opaque = true;
    std::vector<uint32_t> translucent;
};

class Pool {
public:
    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : workers_) t.join();
    }

    void Submit(Job* job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (workers_.empty())
                for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { Work(); });
            queue_.push_back(job);
            all_.push_back(job);
        }
        wake_.notify_one();
    }

    // Every submitted job, finished, in submission order.
    std::vector<Job*> TakeFinished() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
        std::vector<Job*> out(all_.begin(), all_.end());
        all_.clear();
        return out;
    }

private:
    static constexpr int kWorkers = 2;

    void Work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            Job* job = queue_.front();
            queue_.pop_front();
            ++busy_;
            lock.unlock();
            job->ok = DecodePng(job->bytes.data(), job->bytes.size(), &job->image);
            if (job->ok)
                Texture::Premultiply(job->image.pixels.data(), job->image.width, job->image.height, &job->opaque,
                                     &job->translucent);
            lock.lock();
            --busy_;
            if (queue_.empty() && busy_ == 0) done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Job*> queue_;
    std::deque<Job*> all_;
    std::vector<std::thread> workers_;
    int busy_ = 0;
    bool stop_ = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

bool g_enabled = false;

}  // namespace

void TextureDecoder::SetEnabled(bool on) {
    if (!on) FinishPending();
    g_enabled = on;
}

bool TextureDecoder::IsEnabled() { return g_enabled; }

void TextureDecoder::Submit(Texture* texture, std::vector<unsigned char> bytes) {
    texture->Retain();
    Job* job = new Job{texture, std::move(bytes), RgbaImage(), false, true, {}};
    ThePool().Submit(job);
}

void TextureDecoder::FinishPending() {
    for (Job* job : ThePool().TakeFinished()) {
        if (job->ok)
            job->texture->Upload(job->image.pixels.data(), job->image.width, job->image.height, job->opaque,
                                 &job->translucent);
        else
            FileUtils::Get()->ReportLoadFailure(job->texture->Label(), "damaged or not a PNG image");
        job->texture->Release();
        delete job;
    }
}

}  // namespace engine
