// Recording back end: no GL; the renderer keeps a list of the draws.
#include "engine/Backend.h"
#include "engine/Recording.h"

namespace engine {

namespace {

class RecordingBackend : public Backend {
public:
    ~RecordingBackend() override {
        if (GetRenderer() == &renderer_) SetRenderer(nullptr);
    }
    const char* Name() const override { return "recording"; }
    bool Init(std::string*) override {
        SetRenderer(&renderer_);
        return true;
    }
    Renderer* GetRenderer() override { return &renderer_; }

private:
    RecordingRenderer renderer_;
};

}  // namespace

std::unique_ptr<Backend> CreateRecordingBackend() { return std::unique_ptr<Backend>(new RecordingBackend()); }

}  // namespace engine
