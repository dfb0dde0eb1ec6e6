#include "app/components/Tween.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kArrivalDistance = 0.1f;

// Turns a toward b by the share t of the angle between them, with the length
// moving from |a| to |b| by t. An arm of length 0 has no direction to turn,
// so the two then blend in a straight line; opposite arms turn counter-clockwise.
Vector2 Slerp(Vector2 a, Vector2 b, float t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    float lengthA = a.Magnitude();
    float lengthB = b.Magnitude();
    if (lengthA < 1e-6f || lengthB < 1e-6f) return a + (b - a) * t;
    float angle = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * t;
    Vector2 direction = a / lengthA;
    float cosine = std::cos(angle);
    float sine = std::sin(angle);
    Vector2 turned{direction.x * cosine - direction.y * sine, direction.x * sine + direction.y * cosine};
    return turned * (lengthA + (lengthB - lengthA) * t);
}

}  // namespace

// The offset counts in the units the object is laid out in: under a canvas its
// reference pixels, so the bow keeps its shape at any camera scale (in world
// units 100 would put the centre far off and the flight would run straight).
void Tween::Start() {
    Vector3 unit{1, 1, 1};
    for (engine::Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* canvas = t->gameObject()->GetComponent<engine::Canvas>()) {
            unit = canvas->rootCanvas()->transform()->lossyScale();
            break;
        }
    offset = Vector3(100 * unit.x, -280 * unit.y, 0);
}

void Tween::Play(float speed, Vector3 from, Vector3 to, std::function<void()> onArrival) {
    moveSpeed = speed;
    fromPos = from;
    toPos = to;
    callback = std::move(onArrival);
    transform()->SetPosition(fromPos);
    nowPos = transform()->position();
    isStart = true;
    ++flight_;
}

void Tween::Update() {
    if (!isStart) return;
    Vector3 mid = (nowPos + toPos) / 2 - offset;
    Vector2 centre{mid.x, mid.y};
    Vector2 a{nowPos.x - centre.x, nowPos.y - centre.y};
    Vector2 b{toPos.x - centre.x, toPos.y - centre.y};
    float t = engine::Clamp01(engine::Time::deltaTime() * moveSpeed);
    Vector2 s = Slerp(a, b, t);
    nowPos = Vector3(centre.x + s.x, centre.y + s.y, 0);
    transform()->SetPosition(nowPos);

    if (Vector3::Distance(nowPos, toPos) >= kArrivalDistance) return;
    int flight = flight_;
    engine::Ref<Tween> self(this);
    if (auto onArrival = callback) onArrival();
    // The callback may have destroyed the object or sent it on a new flight.
    if (!self || flight_ != flight) return;
    transform()->SetPosition(toPos);
    isStart = false;
}
