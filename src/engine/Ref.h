// Reference counting for engine objects (textures, sprites, programs, labels).
//
// An object starts with one reference, owned by whoever created it. Retain()
// adds one, Release() drops one and deletes the object at zero. The core
// retains what it keeps in its tables and releases it when it lets go.
#pragma once

namespace engine {

class Ref {
public:
    void Retain() { ++refs_; }
    void Release() {
        if (--refs_ == 0) delete this;
    }
    int ReferenceCount() const { return refs_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

private:
    int refs_ = 1;
};

}  // namespace engine
