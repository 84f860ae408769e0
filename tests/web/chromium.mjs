// Starts the system's Chromium for the browser tests through playwright-core
// (which never downloads a browser of its own here): headless, software
// WebGL, no network traffic of its own, a fresh profile that the caller
// removes with close(). playwright-core is taken from SW_WEB_TEST_MODULES,
// the build folder tests/web/install-modules installed it into.
import {mkdtempSync, rmSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import path from 'node:path';

const modules = process.env.SW_WEB_TEST_MODULES;
if (!modules) throw new Error('SW_WEB_TEST_MODULES names no folder (tests/web/install-modules DIR makes one)');
const {chromium} = createRequire(path.join(path.resolve(modules), 'package.json'))('playwright-core');

export const PHONE = {
  viewport: {width: 390, height: 844},
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
};

export function chromiumPath() {
  return process.env.SW_CHROMIUM || '/usr/bin/chromium';
}

// `device` (viewport, device scale) defaults to the phone above.
export async function launchPhone(device = PHONE) {
  const profile = mkdtempSync(path.join(tmpdir(), 'shelfword-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  // Chromium's sandbox cannot start as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args,
    ...device,
  });
  return {
    context,
    async close() {
      await context.close().catch(() => {});
      rmSync(profile, {recursive: true, force: true});
    },
  };
}
