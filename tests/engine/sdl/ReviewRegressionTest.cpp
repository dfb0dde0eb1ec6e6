#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlInput.h"

using namespace engine;

namespace {

// SDL's own allocator, watched for the freeing of one block.
SDL_malloc_func realMalloc;
SDL_calloc_func realCalloc;
SDL_realloc_func realRealloc;
SDL_free_func realFree;
const void* watched = nullptr;
bool watchedFreed = false;

void WatchingFree(void* block) {
    if (block && block == watched) watchedFreed = true;
    realFree(block);
}

}  // namespace

// SDL hands a dropped file's name (or a dropped text) to the app to free; a window
// the user drags files onto must not keep every name.
TEST(SdlInput, DroppedFileNamesAndTextsAreFreed) {
    Letterbox box(1920, 1080, 1000, 1000);
    SDL_GetMemoryFunctions(&realMalloc, &realCalloc, &realRealloc, &realFree);
    ASSERT_EQ(SDL_SetMemoryFunctions(realMalloc, realCalloc, realRealloc, WatchingFree), 0);
    for (Uint32 type : {SDL_DROPFILE, SDL_DROPTEXT}) {
        SCOPED_TRACE(type);
        SDL_Event drop{};
        drop.type = type;
        drop.drop.file = SDL_strdup("/home/someone/picture.png");
        watched = drop.drop.file;
        watchedFreed = false;
        SdlInput input;
        input.Handle(drop, box, 1000, 1000, 1000, 1000);
        EXPECT_TRUE(watchedFreed);
        if (!watchedFreed) realFree(drop.drop.file);
    }
    SDL_SetMemoryFunctions(realMalloc, realCalloc, realRealloc, realFree);
}
