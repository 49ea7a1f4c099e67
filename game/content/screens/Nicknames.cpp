/*
 * Supplies a hundred nicknames as one string with a line break between names. The literals are
 * joined at compile time, so the returned pointer stays valid for the whole run and must not be
 * freed.
 */
#include "game/content/screens/ScreenContent.h"

namespace Nimbo::Content::screens {

const char* NicknameList()
{
    // Each source line ends with a line break inside its quotes, except the last. Dropping one
    // would fuse two names, such as AstroBean and CosmoCat, and adding one at the end would leave
    // an empty entry for code that splits on breaks.
    return "StarPilot\nPixelFox\nCometKid\nMoonBiscuit\nNovaNinja\nRocketPanda\nOrbitOtter\nGalaxyGoose\nLaserLlama\nAstroBean\n"
           "CosmoCat\nMeteorMango\nPlanetPickle\nSunnySprout\nTurboTurtle\nNebulaNoodle\nQuasarQuokka\nZapZebra\nBlasterBunny\nShardShark\n"
           "CraterCrab\nSaturnSnail\nLunaLynx\nSolarSloth\nBoltBadger\nMergeMaster\nTurretTamer\nPebblePirate\nStardustSam\nVoidVoyager\n"
           "CaptainCrumble\nDizzyDrone\nFizzyFalcon\nGizmoGecko\nHappyHalo\nIcyIguana\nJollyJet\nKookyKoala\nLuckyLander\nMightyMoth\n"
           "NimbleNarwhal\nOrangeOrbit\nPlasmaPuffin\nQuirkyQuark\nRustyRover\nSparkySquid\nTinyTitan\nUltraUnicorn\nVelvetVortex\nWobblyWombat\n"
           "XenonYak\nYoyoYeti\nZippyZeppelin\nAsteroidAce\nBeamBuddy\nCloudCruiser\nDotDasher\nEchoEagle\nFluxFerret\nGlowGopher\n"
           "HyperHippo\nInkyImp\nJumboJuno\nKiloKiwi\nLemonLaser\nMarbleMonk\nNeonNewt\nOrbitalOwl\nPopcornPulsar\nQuickQuasar\n"
           "RadarRaccoon\nSpaceSpud\nTwinkleToad\nUfoUrchin\nVenusViper\nWarpWalrus\nXrayXerus\nYonderYak\nZenithZebu\nBubbleBlaster\n"
           "CandyComet\nDoodleDrifter\nEmberElk\nFrostyFlare\nGingerGalaxy\nHoneyHelix\nIonIbis\nJadeJuggler\nKarmaKite\nLavaLemur\n"
           "MysticMeteor\nNachoNebula\nOpalOrca\nPeppyPlanet\nQuiltQuasar\nRippleRocket\nSnackSatellite\nTangoTitan\nUmbraUmpire\nVroomVole";
}

} // namespace Nimbo::Content::screens
