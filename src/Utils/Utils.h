#pragma once
// Colour tables, the angle of a segment, a shuffle, build-target answers and a null filter.

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Data/BlockColor.h"
#include "Data/Direction.h"
#include "Engine/Math.h"
#include "Engine/Object.h"
#include "Engine/Random.h"
#include "Engine/Ref.h"

namespace Tolvar::Base {

class Utils {
  public:
    // Any colour outside Red..Pink, None included, gives this.
    static constexpr Engine::Color FallbackColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    // Tint of a bounce block's filter sprites.
    static Engine::Color GetHexFilterColor(Data::BlockColor blockColor);
    // Start colour of the particles where a beam hits something.
    static Engine::Color GetHexColorForParticle(Data::BlockColor blockColor);
    static Engine::Color GetHexColorOfBall1(Data::BlockColor blockColor);
    // The colour's own name, as sprites, templates and reports spell it: "red" .. "pink", "aqua"
    // for Aqua. Any colour outside Red..Pink reads as "red".
    static std::string ColorName(Data::BlockColor blockColor);
    // "#rrggbb" with alpha 0.6. Text of another form gives black with alpha 0.6.
    static Engine::Color ConverterHexToColor(const std::string& hexColor);
    // (0, 0, a): a is the segment's angle in degrees, -90 for Down and +90 for Top.
    static Engine::Vec3 GetAngles(Engine::Vec3 fromPoint, Engine::Vec3 toPoint,
                                  Data::Direction direction);

    // In place, from the shared generator. Three or more items move through one full cycle.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int n = static_cast<int>(list.size());
        if (n < 2) return;
        if (n == 2) {
            if (Engine::Random::Value() < 0.5f) std::swap(list[0], list[1]);
            return;
        }
        for (int i = n - 1; i >= 1; --i) {
            const int r = Engine::Random::Range(0, i);
            std::swap(list[i], list[r]);
        }
    }

    // Build-target answers. This is a desktop build: all four are false except IsAndroid on an
    // Android build.
    static bool IsIOS145AndAbove();
    static bool IsAndroid();
    static bool IsIOS();
    static bool IsEditor();

    // The elements that are not null, in order. An engine object that has been destroyed (its
    // memory not yet released) counts as null, as does a Ref whose target is gone.
    template <class Seq>
    static auto NoNulls(const Seq& sequence) {
        std::vector<typename Seq::value_type> out;
        for (const auto& item : sequence) {
            if (!IsNull(item)) out.push_back(item);
        }
        return out;
    }

  private:
    template <class T>
    static bool IsNull(T* item) {
        if (item == nullptr) return true;
        if constexpr (std::is_base_of_v<Engine::Object, T>) return !item->IsAlive();
        return false;
    }
    template <class T>
    static bool IsNull(const Engine::Ref<T>& item) {
        return !item;
    }
    template <class T>
    static bool IsNull(const T& item) {
        return item == nullptr;
    }
};

}  // namespace Tolvar::Base
