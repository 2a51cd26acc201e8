/*
 * Writes a short fanfare that plays once. Parts are registered first, then melody, chords, bass
 * and drums are placed at beat positions so that they all meet on beat 4, where the final chord
 * starts.
 */
#include "content/sound/music/VictoryJingle.h"

#include "content/sound/music/Arranger.h"
#include "content/sound/music/DrumKit.h"
#include "content/sound/music/Instruments.h"

namespace Vellmora::content::music {

MusicPiece VictoryJingle::Compose(float sampleRate) {
  MusicPiece piece{Sequencer(160.0, sampleRate)};
  Sequencer& seq = piece.sequencer;
  const int lead =
      seq.AddPart({"lead", Instruments::PulseLead(0.3f, 6500.0f), 0.32f, 0.0f, 0.25f, 0.0f, 0.95f});
  const int bell = seq.AddPart({"bell", Instruments::Bell(1.0f), 0.2f, 0.3f, 0.3f});
  const int brass = seq.AddPart({"brass", Instruments::Brass(), 0.13f, -0.3f, 0.25f, 0.0f, 0.9f});
  const int bass = seq.AddPart({"bass", Instruments::RoundBass(), 0.4f, 0.0f, 0.05f, 0.0f, 0.9f});
  const int kick = seq.AddPart({"kick", DrumKit::Kick(), 0.45f});
  const int snare = seq.AddPart({"snare", DrumKit::Snare(), 0.28f, 0.05f, 0.2f});
  const int crash = seq.AddPart({"crash", DrumKit::Crash(), 0.2f, 0.2f, 0.3f});

  // Climb to the top, a short step-wise lift, then the held tonic.
  seq.AddMelody(lead, 0.0, "E5:2 G5:2 C6:3 G5:1 A5:2 C6:2 D6:2 B5:2 C6:8", 0.85f);
  // Doubles the lead an octave higher, but rests where the lead plays its short G5.
  seq.AddMelody(bell, 0.0, "E6:2 G6:2 C7:3 r:1 A6:2 C7:2 D7:2 B6:2 C7:8", 0.6f);
  // After a sixteenth of rest this adds E6, G6 and C7 at beats 4.25, 4.5 and 4.75, over the held
  // last note.
  seq.AddMelody(bell, 4.0, "r:1 E6:1 G6:1 C7:1", 0.45f);
  Arranger::Chord(seq, brass, 0.0, 0.9, "C4+E4+G4", 0.7f);
  Arranger::Chord(seq, brass, 1.0, 0.9, "C4+E4+G4", 0.7f);
  Arranger::Chord(seq, brass, 2.0, 0.9, "C4+F4+A4", 0.75f);
  Arranger::Chord(seq, brass, 3.0, 0.9, "D4+G4+B4", 0.8f);
  Arranger::Chord(seq, brass, 4.0, 2.0, "E4+G4+C5", 0.85f);
  seq.AddMelody(bass, 0.0, "C3:4 C3:4 F2:4 G2:4 C3:8", 0.85f);
  seq.AddDrumGrid(kick, 0.0, "x...x...x...x...x", 0.85f);
  // Five sixteenth steps from beat 3 put the last stroke on beat 4, together with the crash.
  seq.AddDrumGrid(snare, 3.0, "oxxxX", 0.6f);
  seq.AddDrumGrid(crash, 4.0, "x", 0.9f);

  // The melody lengths add up to 24 sixteenths, which is 6 beats or 2.25 s at 160 BPM.
  piece.lengthBeats = 6.0;
  piece.loop = false;
  piece.tailSeconds = 0.7;
  piece.reverb = {1.4f, 1.0f, 6000.0f, 0.01f};
  piece.reverbReturn = 0.8f;
  piece.delayReturn = 0.0f;
  return piece;
}

}  // namespace Vellmora::content::music
