/*
 * Transforms are a 3x3 part m and a translation t acting on column vectors: MultiplyPoint gives m
 * * p + t, and MultiplyVector leaves t out. In a product a * b, b acts first. TRS therefore
 * scales, rotates, then translates, and Inverse undoes the whole.
 */
#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Matrix RotationZXY(Vector3 e) {
    // Applied in the order z, then x, then y, so a half turn about y mirrors x.
    float cx = std::cos(e.x * kDegToRad), sx = std::sin(e.x * kDegToRad);
    float cy = std::cos(e.y * kDegToRad), sy = std::sin(e.y * kDegToRad);
    float cz = std::cos(e.z * kDegToRad), sz = std::sin(e.z * kDegToRad);
    // Only some cells are set below, so this relies on a default Matrix being the identity.
    Matrix rx, ry, rz;
    rx.m[1][1] = cx; rx.m[1][2] = -sx; rx.m[2][1] = sx; rx.m[2][2] = cx;
    ry.m[0][0] = cy; ry.m[0][2] = sy; ry.m[2][0] = -sy; ry.m[2][2] = cy;
    rz.m[0][0] = cz; rz.m[0][1] = -sz; rz.m[1][0] = sz; rz.m[1][1] = cz;
    // The rightmost factor acts first: with e = (90, 0, 90), rz turns the x axis to y, then rx
    // turns that to z.
    return ry * (rx * rz);
}

}  // namespace

Matrix Matrix::TRS(Vector3 translation, Vector3 eulerDegrees, Vector3 scale) {
    Matrix r = (eulerDegrees == Vector3{}) ? Matrix{} : RotationZXY(eulerDegrees);
    for (int i = 0; i < 3; ++i) {
        // Scaling columns rather than rows applies the scale before the rotation: scale (2, 1, 1)
        // with a quarter turn about z sends (1, 0, 0) to (0, 2, 0).
        r.m[i][0] *= scale.x;
        r.m[i][1] *= scale.y;
        r.m[i][2] *= scale.z;
    }
    r.t = translation;
    return r;
}

Matrix Matrix::operator*(const Matrix& o) const {
    Matrix r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    r.t = MultiplyPoint(o.t);
    return r;
}

Vector3 Matrix::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Vector3 Matrix::MultiplyPoint(Vector3 p) const { return MultiplyVector(p) + t; }

Matrix Matrix::Inverse() const {
    const auto& a = m;
    float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    Matrix r;
    // A uniform scale s has determinant s * s * s, so the cut falls near s = 0.0001, not just at
    // zero.
    if (std::fabs(det) < 1e-12f) {
        // A zero scale collapses the space; map back to the origin of the frame.
        r.t = -t;
        return r;
    }
    float inv = 1.0f / det;
    // The inverse is the transposed cofactor matrix divided by the determinant.
    r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    // Needs the finished r.m. With scale 2 and t = (4, 0, 0) this gives (-2, 0, 0), so (6, 0, 0)
    // maps back to (1, 0, 0).
    r.t = -r.MultiplyVector(t);
    return r;
}

}  // namespace engine
