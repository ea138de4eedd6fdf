#pragma once

// A small two-dimensional vector library.
namespace planar {

template <typename T>
struct Vector {
  T x{};
  T y{};

  friend constexpr Vector operator+(Vector a, Vector b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector operator-(Vector a, Vector b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector operator-(Vector a) { return {-a.x, -a.y}; }
  // Both components times the scalar.
  friend constexpr Vector operator*(Vector a, T s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector operator*(T s, Vector a) { return {a.x * s, a.y * s}; }
  // Component-wise equality (as floats: -0 equals +0, NaN equals nothing).
  friend constexpr bool operator==(Vector a, Vector b) { return a.x == b.x && a.y == b.y; }
};

// x1·x2 + y1·y2.
template <typename T>
constexpr T dot(Vector<T> a, Vector<T> b) { return a.x * b.x + a.y * b.y; }

// The dot product under its second name.
template <typename T>
constexpr T scalar(Vector<T> a, Vector<T> b) { return dot(a, b); }

}  // namespace planar
