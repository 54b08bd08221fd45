// Brings up one back end for a test and tears it down after.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Renderer.h"

inline std::unique_ptr<engine::Backend> StartBackend(std::unique_ptr<engine::Backend> backend) {
    std::string error;
    if (!backend->Init(&error)) {
        ADD_FAILURE() << backend->Name() << ": " << error;
        return nullptr;
    }
    engine::Director::Get()->SetBackend(backend.get());
    engine::FileUtils::Get()->SetAssetRoot(LOOMTRAIL_TEST_ASSETS);
    return backend;
}
