/*
 * Gathers the drawing jobs of eight groups into one list, in call order. ArtCache keys and stores
 * the set in that order, so swapping two calls makes a stored file stale.
 */
#include "content/art/ArtCatalog.h"

#include "content/art/AbilityArt.h"
#include "content/art/BackgroundArt.h"
#include "content/art/BossArt.h"
#include "content/art/CreatureArt.h"
#include "content/art/EffectArt.h"
#include "content/art/InterfaceArt.h"
#include "content/art/ShapeArt.h"
#include "content/art/ThrowerArt.h"

namespace Vellmora::content {

ArtCatalog ArtCatalog::Everything() {
  ArtCatalog catalog;
  AbilityArt::AddTo(catalog);
  ShapeArt::AddTo(catalog);
  CreatureArt::AddTo(catalog);
  BossArt::AddTo(catalog);
  BackgroundArt::AddTo(catalog);
  EffectArt::AddTo(catalog);
  InterfaceArt::AddTo(catalog);
  ThrowerArt::AddTo(catalog);
  return catalog;
}

// The returned reference lets the caller set the job's other fields, but only until the next Add,
// which may move the jobs.
ArtJob& ArtCatalog::Add(std::string name, ArtCategory category, int width, int height,
                        std::function<void(engine::art::Image&)> draw) {
  ArtJob job;
  job.name = std::move(name);
  job.category = category;
  job.width = width;
  job.height = height;
  job.draw = std::move(draw);
  jobs_.push_back(std::move(job));
  return jobs_.back();
}

}  // namespace Vellmora::content
