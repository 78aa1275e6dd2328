// The programs of the site: each one's line on the start page, the files it reads from
// its folder (the samples of examples/ to begin with) and whether its run is drawn.
export const programs = {
  adaline: {
    summary: 'One adaptive linear neurode with 5 by 5 inputs learns two built-in patterns, ' +
      'showing its response and weights after each adjustment.',
    reads: [],
    drawn: false,
  },
  outstar: {
    summary: 'A source neurode learns to recall a 7 by 10 grid pattern from the file ' +
      'pattern: train it, let it decay, and test whether the pattern comes back.',
    reads: ['pattern'],
    drawn: false,
  },
  backprop: {
    summary: 'A 35-4-8 network learns up to ten letters from the file alphabet by back ' +
      'propagation, with a full record of the run in backprop.out.',
    reads: ['alphabet'],
    drawn: true,
  },
};
