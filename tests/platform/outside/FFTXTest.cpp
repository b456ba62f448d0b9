#include "platform/outside/FFTX.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kSizes[] = {256, 512, 1024, 4096};
constexpr double kSentinel = -12345.678;

// A pair of arrays one element longer than the transform, as the callers hold them (bins 0
// to N), with a sentinel in the last element.
struct Series {
  std::vector<double> re, im;
  explicit Series(int32_t n) : re(static_cast<size_t>(n) + 1, 0.0), im(static_cast<size_t>(n) + 1, 0.0) {
    re[static_cast<size_t>(n)] = kSentinel;
    im[static_cast<size_t>(n)] = kSentinel;
  }
};

Series randomSeries(int32_t n, bool complex, unsigned seed) {
  Series s(n);
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> d(-3.0, 3.0);
  for (int32_t i = 0; i < n; ++i) {
    s.re[static_cast<size_t>(i)] = d(gen);
    if (complex) s.im[static_cast<size_t>(i)] = d(gen);
  }
  return s;
}

double magnitude(const Series& s, int32_t k) {
  return std::hypot(s.re[static_cast<size_t>(k)], s.im[static_cast<size_t>(k)]);
}

class FFTXSize : public ::testing::TestWithParam<int32_t> {
 protected:
  outside::FFTX fft;
};

TEST_P(FFTXSize, SinusoidGivesHalfNTimesAmplitudeAtItsBinAndItsMirror) {
  const int32_t n = GetParam();
  struct Case {
    int32_t bin;
    double amplitude, phase;
  };
  const Case cases[] = {
      {1, 1.0, 0.0}, {7, 2.5, 0.3}, {n / 4 + 3, 0.01, -1.2}, {n / 2 - 1, 40.0, std::numbers::pi / 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bin);
    Series s(n);
    for (int32_t i = 0; i < n; ++i)
      s.re[static_cast<size_t>(i)] = c.amplitude * std::cos(2 * std::numbers::pi * c.bin * i / n + c.phase);
    fft.forward(s.re.data(), s.im.data(), n);

    const double expected = c.amplitude * n / 2;
    EXPECT_NEAR(magnitude(s, c.bin), expected, 1e-9 * expected);
    EXPECT_NEAR(magnitude(s, n - c.bin), expected, 1e-9 * expected);
    for (int32_t k = 0; k < n; ++k) {
      if (k == c.bin || k == n - c.bin) continue;
      ASSERT_LT(magnitude(s, k), 1e-9 * expected) << "leak at bin " << k;
    }
  }
}

TEST_P(FFTXSize, ConstantGivesNTimesItsValueAtBinZero) {
  const int32_t n = GetParam();
  Series s(n);
  std::fill_n(s.re.begin(), n, 0.75);
  fft.forward(s.re.data(), s.im.data(), n);
  EXPECT_NEAR(s.re[0], 0.75 * n, 1e-9 * n);
  EXPECT_NEAR(s.im[0], 0.0, 1e-9 * n);
  for (int32_t k = 1; k < n; ++k) ASSERT_LT(magnitude(s, k), 1e-9 * n) << "bin " << k;
}

TEST_P(FFTXSize, RealSeriesGivesConjugateSymmetricSpectrum) {
  const int32_t n = GetParam();
  Series s = randomSeries(n, false, 11u + static_cast<unsigned>(n));
  fft.forward(s.re.data(), s.im.data(), n);
  const double tol = 1e-9 * n;
  EXPECT_NEAR(s.im[0], 0.0, tol);
  EXPECT_NEAR(s.im[static_cast<size_t>(n / 2)], 0.0, tol);
  for (int32_t k = 1; k < n / 2; ++k) {
    const auto a = static_cast<size_t>(k), b = static_cast<size_t>(n - k);
    ASSERT_NEAR(s.re[a], s.re[b], tol) << "bin " << k;
    ASSERT_NEAR(s.im[a], -s.im[b], tol) << "bin " << k;
  }
}

TEST_P(FFTXSize, InverseUndoesForwardInTheSameUnits) {
  const int32_t n = GetParam();
  for (bool complex : {false, true}) {
    SCOPED_TRACE(complex ? "complex series" : "real series");
    const Series original = randomSeries(n, complex, 7u * static_cast<unsigned>(n));
    Series s = original;
    fft.forward(s.re.data(), s.im.data(), n);
    fft.inverse(s.re.data(), s.im.data(), n);
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
      ASSERT_NEAR(s.re[i], original.re[i], 1e-9 * std::max(1.0, std::abs(original.re[i]))) << i;
      ASSERT_NEAR(s.im[i], original.im[i], 1e-9 * std::max(1.0, std::abs(original.im[i]))) << i;
    }
  }
}

TEST_P(FFTXSize, LeavesElementsPastTheLastPointAlone) {
  const int32_t n = GetParam();
  Series s = randomSeries(n, true, 3u);
  fft.forward(s.re.data(), s.im.data(), n);
  EXPECT_EQ(s.re[static_cast<size_t>(n)], kSentinel);
  EXPECT_EQ(s.im[static_cast<size_t>(n)], kSentinel);
  fft.inverse(s.re.data(), s.im.data(), n);
  EXPECT_EQ(s.re[static_cast<size_t>(n)], kSentinel);
  EXPECT_EQ(s.im[static_cast<size_t>(n)], kSentinel);
}

// Arrays that start one double into an allocation are not aligned as a plan's own arrays
// are; the result must not depend on that.
TEST_P(FFTXSize, MisalignedArraysGiveTheSameResult) {
  const int32_t n = GetParam();
  Series aligned = randomSeries(n, true, 5u);
  std::vector<double> re(static_cast<size_t>(n) + 1), im(static_cast<size_t>(n) + 1);
  std::copy_n(aligned.re.begin(), n, re.begin() + 1);
  std::copy_n(aligned.im.begin(), n, im.begin() + 1);
  fft.forward(aligned.re.data(), aligned.im.data(), n);
  fft.forward(re.data() + 1, im.data() + 1, n);
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
    ASSERT_EQ(re[i + 1], aligned.re[i]) << i;
    ASSERT_EQ(im[i + 1], aligned.im[i]) << i;
  }
}

// The DFT by its defining sum, sum_k x[k] e^(sign 2 pi i j k / N), divided by N for the
// inverse (sign +1), with the angles from a table indexed by j k mod N so that large products
// lose no accuracy.
std::vector<std::complex<double>> directDft(const Series& x, int32_t n, int sign) {
  const auto size = static_cast<size_t>(n);
  std::vector<double> cosine(size), sine(size);
  for (size_t m = 0; m < size; ++m) {
    cosine[m] = std::cos(2 * std::numbers::pi * static_cast<double>(m) / n);
    sine[m] = sign * std::sin(2 * std::numbers::pi * static_cast<double>(m) / n);
  }
  const double scale = sign > 0 ? 1.0 / n : 1.0;
  std::vector<std::complex<double>> out(size);
  for (size_t j = 0; j < size; ++j) {
    double sumRe = 0, sumIm = 0;
    for (size_t k = 0, m = 0; k < size; ++k, m = (m + j) % size) {
      sumRe += x.re[k] * cosine[m] - x.im[k] * sine[m];
      sumIm += x.re[k] * sine[m] + x.im[k] * cosine[m];
    }
    out[j] = {sumRe * scale, sumIm * scale};
  }
  return out;
}

std::vector<std::complex<double>> directInverse(const Series& x, int32_t n) { return directDft(x, n, +1); }

double largest(const std::vector<std::complex<double>>& v) {
  double m = 0;
  for (const auto& z : v) m = std::max(m, std::abs(z));
  return m;
}

// A series with no imaginary part (zeros of either sign) takes the half-size real transform.
// Its spectrum must match the defining sum and mirror exactly: the callers' filtered spectra
// rely on that to take the real inverse.
TEST_P(FFTXSize, RealSeriesSpectrumMatchesTheDefiningSumAndMirrorsExactly) {
  const int32_t n = GetParam();
  struct Case {
    const char* name;
    double imaginary;
  };
  for (const Case& c : {Case{"zero imaginary part", 0.0}, Case{"negative-zero imaginary part", -0.0}}) {
    SCOPED_TRACE(c.name);
    Series input = randomSeries(n, false, 41u + static_cast<unsigned>(n));
    std::fill_n(input.im.begin(), n, c.imaginary);
    Series s = input;
    fft.forward(s.re.data(), s.im.data(), n);

    // The sign convention is free (see MatchesTheDefiningSumOfAComplexSeries); for a real series
    // the two give conjugate spectra.
    const std::vector<std::complex<double>> minus = directDft(input, n, -1), plus = directDft(input, n, +1);
    double errMinus = 0, errPlus = 0;
    for (size_t k = 0; k < static_cast<size_t>(n); ++k) {
      const std::complex<double> got(s.re[k], s.im[k]);
      errMinus = std::max(errMinus, std::abs(got - minus[k]));
      errPlus = std::max(errPlus, std::abs(got - plus[k] * static_cast<double>(n)));
    }
    EXPECT_LT(std::min(errMinus, errPlus), 1e-12 * largest(minus));

    EXPECT_EQ(s.im[0], 0.0);
    EXPECT_EQ(s.im[static_cast<size_t>(n / 2)], 0.0);
    for (int32_t k = 1; k < n / 2; ++k) {
      const auto a = static_cast<size_t>(k), b = static_cast<size_t>(n - k);
      ASSERT_EQ(s.re[a], s.re[b]) << k;
      ASSERT_EQ(s.im[a], -s.im[b]) << k;
    }
    EXPECT_EQ(s.re[static_cast<size_t>(n)], kSentinel);
    EXPECT_EQ(s.im[static_cast<size_t>(n)], kSentinel);
  }
}

// The inverse through the full complex forward transform: conj(DFT(conj X)) / N. Any spectrum
// with an imaginary part takes the complex plan forward, whatever its symmetry.
Series complexInverse(outside::FFTX& fft, const Series& x, int32_t n) {
  Series s = x;
  for (int32_t k = 0; k < n; ++k) s.im[static_cast<size_t>(k)] = -s.im[static_cast<size_t>(k)];
  fft.forward(s.re.data(), s.im.data(), n);
  for (int32_t i = 0; i < n; ++i) {
    s.re[static_cast<size_t>(i)] /= n;
    s.im[static_cast<size_t>(i)] = -s.im[static_cast<size_t>(i)] / n;
  }
  return s;
}

// Conjugate-symmetric spectra as the callers build them: a real series' spectrum, the same
// with bins zeroed in mirrored pairs, and its product bin by bin with a real kernel's spectrum.
enum class Spectrum { OfRealSeries, ZeroedInMirroredPairs, TimesKernelSpectrum };

Series hermitianSpectrum(outside::FFTX& fft, Spectrum kind, int32_t n) {
  Series s = randomSeries(n, false, 31u + static_cast<unsigned>(n));
  fft.forward(s.re.data(), s.im.data(), n);
  if (kind == Spectrum::ZeroedInMirroredPairs) {
    // Zeros of either sign: -0 equals 0, so the pairs still mirror exactly.
    s.re[0] = 0.0;
    s.im[0] = -0.0;
    for (int32_t k = n / 8; k <= n / 2; ++k) {
      const auto a = static_cast<size_t>(k), b = static_cast<size_t>(n - k);
      s.re[a] = 0.0;
      s.re[b] = -0.0;
      s.im[a] = -0.0;
      s.im[b] = k % 2 == 0 ? 0.0 : -0.0;
    }
  } else if (kind == Spectrum::TimesKernelSpectrum) {
    Series kernel(n);
    for (int32_t i = 0; i < 33; ++i) kernel.re[static_cast<size_t>(i)] = std::exp(-0.5 * (i - 16) * (i - 16) / 25.0);
    fft.forward(kernel.re.data(), kernel.im.data(), n);
    for (size_t k = 0; k < static_cast<size_t>(n); ++k) {
      const double a = s.re[k], b = s.im[k], c = kernel.re[k], d = kernel.im[k];
      s.re[k] = a * c - b * d;
      s.im[k] = a * d + b * c;
    }
  }
  return s;
}

TEST_P(FFTXSize, InverseOfAConjugateSymmetricSpectrumIsExactlyRealAndMatchesTheFullTransform) {
  const int32_t n = GetParam();
  for (Spectrum kind : {Spectrum::OfRealSeries, Spectrum::ZeroedInMirroredPairs, Spectrum::TimesKernelSpectrum}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const Series spectrum = hermitianSpectrum(fft, kind, n);
    const std::vector<std::complex<double>> direct = directInverse(spectrum, n);
    const Series full = complexInverse(fft, spectrum, n);
    Series s = spectrum;
    fft.inverse(s.re.data(), s.im.data(), n);

    const double tol = 1e-12 * largest(direct);
    ASSERT_GT(tol, 0.0);
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
      ASSERT_EQ(s.im[i], 0.0) << i;
      ASSERT_NEAR(s.re[i], direct[i].real(), tol) << i;
      ASSERT_NEAR(s.re[i], full.re[i], tol) << i;
      ASSERT_NEAR(direct[i].imag(), 0.0, tol) << i;
    }
    EXPECT_EQ(s.re[static_cast<size_t>(n)], kSentinel);
    EXPECT_EQ(s.im[static_cast<size_t>(n)], kSentinel);
  }
}

// One ulp off the mirror anywhere makes the inverse complex: it must take the full transform
// and keep its imaginary part, not be rounded to a real series.
TEST_P(FFTXSize, InverseOfANearlySymmetricSpectrumKeepsItsImaginaryPart) {
  const int32_t n = GetParam();
  const auto k = static_cast<size_t>(n / 4 + 5), mirror = static_cast<size_t>(n) - k;
  struct Case {
    const char* name;
    void (*perturb)(Series&, size_t k, size_t mirror, size_t half);
  };
  const Case cases[] = {
      {"real part of a bin", [](Series& s, size_t b, size_t, size_t) { s.re[b] = std::nextafter(s.re[b], 1e300); }},
      {"imaginary part of a mirror bin",
       [](Series& s, size_t, size_t m, size_t) { s.im[m] = std::nextafter(s.im[m], -1e300); }},
      {"imaginary part at bin 0", [](Series& s, size_t, size_t, size_t) { s.im[0] = 1e-300; }},
      {"imaginary part at bin N/2", [](Series& s, size_t, size_t, size_t h) { s.im[h] = -1e-300; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Series spectrum = hermitianSpectrum(fft, Spectrum::TimesKernelSpectrum, n);
    c.perturb(spectrum, k, mirror, static_cast<size_t>(n / 2));
    const std::vector<std::complex<double>> direct = directInverse(spectrum, n);
    Series s = spectrum;
    fft.inverse(s.re.data(), s.im.data(), n);

    const double tol = 1e-12 * largest(direct);
    bool imaginary = false;
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
      ASSERT_NEAR(s.re[i], direct[i].real(), tol) << i;
      ASSERT_NEAR(s.im[i], direct[i].imag(), tol) << i;
      imaginary = imaginary || s.im[i] != 0.0;
    }
    EXPECT_TRUE(imaginary);
  }
}

// Arrays one double into their allocation are not aligned as the plans' own; each path must
// give the same result from them, leave the neighbouring elements alone, and, for the real
// inverse that overwrites its input, still give the caller nothing but the result.
TEST_P(FFTXSize, MisalignedArraysGiveTheSameInverse) {
  const int32_t n = GetParam();
  const auto size = static_cast<size_t>(n);
  const Series symmetric = hermitianSpectrum(fft, Spectrum::TimesKernelSpectrum, n);
  const Series general = randomSeries(n, true, 17u);
  for (const Series* spectrum : {&symmetric, &general}) {
    Series expected = *spectrum;
    fft.inverse(expected.re.data(), expected.im.data(), n);
    for (auto [shiftRe, shiftIm] : {std::pair{1, 1}, std::pair{1, 0}, std::pair{0, 1}}) {
      SCOPED_TRACE(testing::Message() << (spectrum == &symmetric ? "symmetric" : "general") << " re+" << shiftRe
                                      << " im+" << shiftIm);
      std::vector<double> re(size + 2, kSentinel), im(size + 2, kSentinel);
      std::copy_n(spectrum->re.begin(), n, re.begin() + shiftRe);
      std::copy_n(spectrum->im.begin(), n, im.begin() + shiftIm);
      fft.inverse(re.data() + shiftRe, im.data() + shiftIm, n);
      for (size_t i = 0; i < size; ++i) {
        ASSERT_EQ(re[i + static_cast<size_t>(shiftRe)], expected.re[i]) << i;
        ASSERT_EQ(im[i + static_cast<size_t>(shiftIm)], expected.im[i]) << i;
      }
      if (shiftRe == 1) {
        EXPECT_EQ(re.front(), kSentinel);
      }
      if (shiftIm == 1) {
        EXPECT_EQ(im.front(), kSentinel);
      }
      EXPECT_EQ(re[size + static_cast<size_t>(shiftRe)], kSentinel);
      EXPECT_EQ(im[size + static_cast<size_t>(shiftIm)], kSentinel);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FFTX, FFTXSize, ::testing::ValuesIn(kSizes));

// Checks the whole spectrum against a direct evaluation of the DFT sum. The sign convention
// is free, so the conjugate convention is accepted too, as long as it holds for every bin.
TEST(FFTX, MatchesTheDefiningSumOfAComplexSeries) {
  const int32_t n = 256;
  const Series input = randomSeries(n, true, 99u);
  Series s = input;
  outside::FFTX fft;
  fft.forward(s.re.data(), s.im.data(), n);

  double errMinus = 0, errPlus = 0;
  for (int32_t k = 0; k < n; ++k) {
    std::complex<double> minus, plus;
    for (int32_t j = 0; j < n; ++j) {
      const std::complex<double> x(input.re[static_cast<size_t>(j)], input.im[static_cast<size_t>(j)]);
      const double angle = 2 * std::numbers::pi * ((static_cast<int64_t>(j) * k) % n) / n;
      minus += x * std::polar(1.0, -angle);
      plus += x * std::polar(1.0, angle);
    }
    const std::complex<double> got(s.re[static_cast<size_t>(k)], s.im[static_cast<size_t>(k)]);
    errMinus = std::max(errMinus, std::abs(got - minus));
    errPlus = std::max(errPlus, std::abs(got - plus));
  }
  EXPECT_LT(std::min(errMinus, errPlus), 1e-9 * n);
}

// Plans of different sizes share nothing: interleaving sizes does not disturb a result.
TEST(FFTX, InterleavedSizesGiveRepeatableResults) {
  outside::FFTX fft;
  const Series input = randomSeries(1024, true, 21u);
  Series first = input, second = input;
  fft.forward(first.re.data(), first.im.data(), 1024);
  Series other = randomSeries(4096, true, 22u);
  fft.forward(other.re.data(), other.im.data(), 4096);
  fft.inverse(other.re.data(), other.im.data(), 256);
  fft.forward(second.re.data(), second.im.data(), 1024);
  EXPECT_EQ(first.re, second.re);
  EXPECT_EQ(first.im, second.im);
}

TEST(FFTX, RejectsUnsupportedPointCountsAndLeavesTheArrays) {
  outside::FFTX fft;
  for (int32_t n : {0, -1, -1024, 1, 100, 255, 257, 1023, 2048, 8192}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(outside::FFTX::supports(n));
    Series s = randomSeries(256, true, 1u);
    const Series before = s;
    EXPECT_THROW(fft.forward(s.re.data(), s.im.data(), n), std::invalid_argument);
    EXPECT_THROW(fft.inverse(s.re.data(), s.im.data(), n), std::invalid_argument);
    EXPECT_EQ(s.re, before.re);
    EXPECT_EQ(s.im, before.im);
    Series symmetric = randomSeries(256, false, 2u);
    fft.forward(symmetric.re.data(), symmetric.im.data(), 256);
    const Series symmetricBefore = symmetric;
    EXPECT_THROW(fft.inverse(symmetric.re.data(), symmetric.im.data(), n), std::invalid_argument);
    EXPECT_EQ(symmetric.re, symmetricBefore.re);
    EXPECT_EQ(symmetric.im, symmetricBefore.im);
  }
  for (int32_t n : kSizes) EXPECT_TRUE(outside::FFTX::supports(n)) << n;
}

TEST(FFTX, RejectsNullAndOverlappingArrays) {
  outside::FFTX fft;
  std::vector<double> buf(2048, 1.0);
  const std::vector<double> before = buf;
  EXPECT_THROW(fft.forward(nullptr, buf.data(), 1024), std::invalid_argument);
  EXPECT_THROW(fft.inverse(buf.data(), nullptr, 1024), std::invalid_argument);
  EXPECT_THROW(fft.forward(buf.data(), buf.data(), 1024), std::invalid_argument);
  EXPECT_THROW(fft.forward(buf.data(), buf.data() + 1023, 1024), std::invalid_argument);
  EXPECT_THROW(fft.inverse(nullptr, buf.data(), 1024), std::invalid_argument);
  EXPECT_THROW(fft.inverse(buf.data(), buf.data(), 1024), std::invalid_argument);
  EXPECT_THROW(fft.inverse(buf.data() + 1, buf.data(), 1024), std::invalid_argument);
  EXPECT_EQ(buf, before);
  // Adjacent halves of one allocation are fine.
  EXPECT_NO_THROW(fft.forward(buf.data(), buf.data() + 1024, 1024));
}

}  // namespace
