#include "engine/TextureDecoder.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/FileUtils.h"
#include "engine/ImageCodec.h"
#include "engine/Texture.h"

namespace engine {

namespace {

struct Job {
    Texture* texture = nullptr;  // null while a prefetch nobody has taken
    std::string name;            // a prefetch's asset name
    int headerWidth = 0;         // a prefetch's size from its PNG header
    int headerHeight = 0;
    std::vector<unsigned char> bytes;
    RgbaImage image;
    bool done = false;
    bool ok = false;
    bool opaque = true;
    std::vector<uint32_t> translucent;
    std::vector<uint32_t> clear;
};

class Pool {
public:
    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Set under the lock so that a worker between testing its condition and going to sleep
            // cannot miss the wake-up.
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : workers_) t.join();
    }

    // A job to upload at the next TakeFinished.
    void Submit(Job* job) {
        Queue(job);
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(job);
    }

    void Prefetch(Job* job) {
        Queue(job);
        std::lock_guard<std::mutex> lock(mutex_);
        prefetched_.push_back(job);
    }

    // Hands the prefetched job of name to texture and the uploads, decoded
    // or not (the upload waits for it); false when name was not prefetched.
    bool TakePrefetched(const std::string& name, Texture* texture, int* width, int* height) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = std::find_if(prefetched_.begin(), prefetched_.end(), [&](Job* j) { return j->name == name; });
        if (it == prefetched_.end()) return false;
        Job* job = *it;
        prefetched_.erase(it);
        job->texture = texture;
        *width = job->headerWidth;
        *height = job->headerHeight;
        pending_.push_back(job);
        return true;
    }

    std::vector<Job*> TakeDroppable() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return AllDone(prefetched_); });
        std::vector<Job*> out(prefetched_.begin(), prefetched_.end());
        prefetched_.clear();
        return out;
    }

    // Every job to upload, finished, in submission order.
    std::vector<Job*> TakeFinished() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return AllDone(pending_); });
        std::vector<Job*> out(pending_.begin(), pending_.end());
        pending_.clear();
        return out;
    }

private:
    static constexpr int kWorkers = 2;

    static bool AllDone(const std::deque<Job*>& jobs) {
        return std::all_of(jobs.begin(), jobs.end(), [](Job* j) { return j->done; });
    }

    void Queue(Job* job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (workers_.empty())
                for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { Work(); });
            queue_.push_back(job);
        }
        wake_.notify_one();
    }

    void Work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            Job* job = queue_.front();
            queue_.pop_front();
            lock.unlock();
            job->ok = DecodePng(job->bytes.data(), job->bytes.size(), &job->image);
            std::vector<unsigned char>().swap(job->bytes);
            if (job->ok)
                Texture::Premultiply(job->image.pixels.data(), job->image.width, job->image.height, &job->opaque,
                                     &job->translucent, &job->clear);
            lock.lock();
            job->done = true;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Job*> queue_;       // to decode
    std::deque<Job*> pending_;     // to upload
    std::deque<Job*> prefetched_;  // decoded for a texture not made yet
    std::vector<std::thread> workers_;
    bool stop_ = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

bool g_enabled = false;

}  // namespace

void TextureDecoder::SetEnabled(bool on) {
    if (!on) {
        FinishPending();
        DropPrefetched();
    }
    g_enabled = on;
}

bool TextureDecoder::IsEnabled() { return g_enabled; }

void TextureDecoder::Submit(Texture* texture, std::vector<unsigned char> bytes) {
    texture->Retain();
    Job* job = new Job();
    job->texture = texture;
    job->bytes = std::move(bytes);
    ThePool().Submit(job);
}

void TextureDecoder::FinishPending() {
    for (Job* job : ThePool().TakeFinished()) {
        // The driver keeps its own copy: the decoded pixels go with the job.
        if (job->ok)
            job->texture->Upload(job->image.pixels.data(), job->image.width, job->image.height, job->opaque,
                                 &job->translucent, &job->clear);
        else FileUtils::Get()->ReportLoadFailure(job->texture->Label(), "damaged or not a PNG image");
        job->texture->Release();
        delete job;
    }
}

void TextureDecoder::Prefetch(const char* name) {
    if (!name) return;
    Job* job = new Job();
    job->name = name;
    // Quietly: the load that finds no prefetch reads the file again and names the failure.
    std::string why;
    if (!FileUtils::Get()->ReadFile(name, &job->bytes, &why)) {
        delete job;
        return;
    }
    // The texture made of it takes its size from the header, before the decode ends.
    if (!ReadPngSize(job->bytes.data(), job->bytes.size(), &job->headerWidth, &job->headerHeight)) {
        delete job;
        return;
    }
    ThePool().Prefetch(job);
}

bool TextureDecoder::TakePrefetched(const std::string& name, Texture* texture) {
    int w = 0, h = 0;
    if (!ThePool().TakePrefetched(name, texture, &w, &h)) return false;
    // Like a deferred picture: one that does not decode to this size never draws.
    texture->Retain();
    texture->width_ = w;
    texture->height_ = h;
    return true;
}

void TextureDecoder::DropPrefetched() {
    for (Job* job : ThePool().TakeDroppable()) delete job;
}

}  // namespace engine
